// The table of many small race files written by -o against the same table
// redirected by the shell (>): the file of -o goes to a temporary file that
// takes its name at the end, and its rows should cost no more than the
// shell's file. Writes a folder of hard links to one short ride (many files
// without the disk space), then times, in turns, `kolvari-dat --format csv
// -j1 > table.csv` and `... -o table.csv`, each the shipped program started
// by posix_spawn, and prints the wall times and their ratio. With --against,
// another build's -o is timed beside them (the figures before a change).
//
//   table_file_bench [--files N] [--repeat R] [--against KOLVARI_DAT]
//
// Defaults: 100,000 files of 400 frames, 5 rounds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "race_builder/synthetic_ride.h"
#include "spawned_program.h"

namespace {

using kolvari::bench::Least;
using kolvari::bench::Median;
using kolvari::bench::RunProgram;

struct Series {
    std::string name;
    std::vector<std::string> command;
    const char* stdoutPath;
    std::vector<double> wall;
};

}  // namespace

int main(int argc, char** argv) {
    std::size_t files = 100000;
    int repeat = 5;
    std::string against;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--files") {
            files = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (option == "--repeat") {
            repeat = std::atoi(argv[i + 1]);
        } else if (option == "--against") {
            against = argv[i + 1];
        } else {
            std::fprintf(stderr, "Usage: table_file_bench [--files N] [--repeat R] [--against KOLVARI_DAT]\n");
            return 2;
        }
    }
    if (files == 0 || repeat <= 0) {
        std::fprintf(stderr, "table_file_bench: --files and --repeat take a whole number from 1\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("kolvari-table-bench-" + std::to_string(std::random_device()()));
    const fs::path races = folder / "races";
    fs::create_directories(races);
    // A file system allows some tens of thousands of links to one file: a
    // fresh copy every 50,000.
    const kolvari::testing::RaceFileBuilder ride = kolvari::testing::MakeSyntheticRide({.frames = 400});
    std::string first;
    for (std::size_t i = 0; i < files; ++i) {
        const std::string name = (races / ("r" + std::to_string(i) + ".dat")).string();
        if (i % 50000 == 0) {
            ride.WriteTo(name);
            first = name;
        } else {
            fs::create_hard_link(first, name);
        }
    }
    const std::string table = (folder / "table.csv").string();
    std::vector<Series> series = {
        {"> table.csv", {KOLVARI_DAT, "--format", "csv", "--quiet", "-j1", races.string()}, table.c_str(), {}},
        {"-o table.csv", {KOLVARI_DAT, "--format", "csv", "--quiet", "-j1", "-o", table, races.string()}, nullptr, {}},
    };
    if (!against.empty()) {
        series.push_back(
            {"against: -o table.csv", {against, "--format", "csv", "--quiet", "-j1", "-o", table, races.string()},
             nullptr, {}});
    }
    RunProgram(series[0].command, table.c_str());  // warms the page cache
    for (int round = 0; round < repeat; ++round) {
        for (Series& s : series) {
            s.wall.push_back(RunProgram(s.command, s.stdoutPath).wall);
        }
    }
    fs::remove_all(folder);

    std::printf("%zu files, %d rounds, wall seconds (least / median):\n", files, repeat);
    for (const Series& s : series) {
        std::printf("  %-24s %8.3f / %8.3f\n", s.name.c_str(), Least(s.wall), Median(s.wall));
    }
    std::printf("medians: -o takes %.2fx the time of > (target at most 1.1x)\n",
                Median(series[1].wall) / Median(series[0].wall));
    if (!against.empty()) {
        std::printf("         the other build's -o takes %.2fx the time of >\n",
                    Median(series[2].wall) / Median(series[0].wall));
    }
    return 0;
}
