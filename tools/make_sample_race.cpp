// Writes the bundled sample race, a synthetic ride of our own making.
#include <cstdio>
#include <exception>

#include "race_builder/synthetic_ride.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make-sample-race OUTPUT.dat\n", stderr);
        return 2;
    }
    try {
        kolvari::testing::MakeSyntheticRide({}).WriteTo(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-sample-race: %s\n", error.what());
        return 1;
    }
    return 0;
}
