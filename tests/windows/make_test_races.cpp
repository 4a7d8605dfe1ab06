// Writes race files into FOLDER for comparing the Windows build's reports
// with the Linux build's: rides of several lengths, long random rides whose
// sums run through many float32 roundings, odd names and broken files.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"

namespace {

using kolvari::testing::RaceFileBuilder;

// A small deterministic generator, the same on every system.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // Uniform in [-1, 1).
    double Next() {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0;
    }

private:
    std::uint64_t state_;
};

// A rider far from the origin with small uneven steps: every addition to the
// route length rounds, and now and then a jump or a spike breaks the ride.
RaceFileBuilder RandomRide(std::uint64_t seed, int frames, float scale) {
    Random random(seed);
    RaceFileBuilder race;
    const std::int32_t last = 300 + frames;
    race.Recording(last + 50).Name("Rider " + std::to_string(seed)).Ticks(320, 300 + frames / 3,
                                                                          last - frames / 10);
    double x = 1234.5678 * scale;
    double y = -987.65432 * scale;
    double z = 345.6789;
    for (int i = 0; i < frames; ++i) {
        if (i > 15) {
            x += 0.2 * random.Next();
            y += 0.15 * random.Next();
            z -= 0.05 * (random.Next() + 1.0);
            if (i % 997 == 0) {
                x += 2.5;  // a distance break
            }
            if (i % 1511 == 0) {
                y += 0.8;  // a spike
            }
        }
        race.Frame(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    return race;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_test_races FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    try {
        kolvari::testing::MakeSyntheticRide({12000}).WriteTo(folder + "ride_12000.dat");
        kolvari::testing::MakeSyntheticRide({2500}).WriteTo(folder + "ride_2500.dat");
        RandomRide(1, 30000, 1.0f).WriteTo(folder + "random_1.dat");
        RandomRide(2, 20000, 8.0f).WriteTo(folder + "random_2.dat");
        RandomRide(3, 5000, 0.001f).WriteTo(folder + "random_3.dat");
        RaceFileBuilder()
            .Name(std::string(59, 'N'))
            .Ticks(350, 0, 200)  // finish before tick 301: a negative zero average
            .Frame(1.0f, 2.0f, 3.0f)
            .Frame(1.5f, 2.0f, 3.0f)
            .WriteTo(folder + "long_name.dat");
        RaceFileBuilder().Name("\xC4\xE9\xF8 rider").Ticks(400, 500, 600).WriteTo(folder + "ansi_name.dat");
        RaceFileBuilder().Name("CUT").Ticks(400, 500, 600).CutTo(30).WriteTo(folder + "cut.dat");
        RaceFileBuilder().CutTo(0).WriteTo(folder + "empty.dat");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_test_races: %s\n", error.what());
        return 1;
    }
    return 0;
}
