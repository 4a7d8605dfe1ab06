// kolvari-dat [-o REPORT] RACE.dat: the statistics report of one race file.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/kolvari_dat.h"
#include "platform/interrupt_cleanup.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
    kolvari::OpenClosedStandardDescriptors();
    kolvari::RemoveTemporaryFilesOnInterrupt();
#ifdef _WIN32
    // Report lines end in "\n" on every system, as scripts expect.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    try {
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) {
            arguments.emplace_back(argv[i]);
        }
        return kolvari::cli::RunKolvariDat(arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "kolvari-dat: " << error.what() << '\n';
        return kolvari::cli::kExitFailure;
    }
}
