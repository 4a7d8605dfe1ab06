// kolvari-dat over a folder of many race files against the I/O floor (a
// program that only read()s the same files). Writes the folder, warms the
// page cache, then times, in turns, the floor, `kolvari-dat --format csv -j1`
// and `-j2`, each run as the shipped program with its table going to
// /dev/null, and prints the wall and CPU times and the ratios. The folder is
// removed at the end.
//
//   batch_bench [--files N] [--frames F] [--repeat R] [--folder DIR]
//
// Defaults: 2,000 files of 12,000 frames (2.6 GB), 5 rounds, a folder under
// the system's temporary folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "race_builder/synthetic_ride.h"
#include "spawned_program.h"
#include "tool_arguments/tool_arguments.h"

namespace {

using kolvari::bench::Least;
using kolvari::bench::Median;
using kolvari::bench::RunProgram;
using kolvari::bench::Timing;

// One timed program and its results. The wall and cpu vectors grow together, one entry a round, so
// equal indexes belong to the same run.
struct Series {
    const char* name;
    std::vector<std::string> command;
    std::vector<double> wall;
    std::vector<double> cpu;
};

constexpr kolvari::tools::ToolUsage kUsage {
    "batch_bench", "batch_bench [--files N] [--frames F] [--repeat R] [--folder DIR]\n",
    "Times kolvari-dat --format csv with one and two jobs over a folder of race\n"
    "files beside a program that only reads the same files, and prints the wall\n"
    "and CPU times and their ratios. The folder is written first and removed at\n"
    "the end.\n"
    "\n"
    "  --files N    race files, from 1 to 1000000 (default 2000)\n"
    "  --frames F   frames of each, from 1 to 10000000 (default 12000)\n"
    "  --repeat R   rounds, from 1 to 1000 (default 5)\n"
    "  --folder DIR the folder to write, which must not exist yet (default: a new\n"
    "               folder under the system's temporary folder)\n"
    "  -h, --help   show this help and exit\n"};

}  // namespace

int main(int argc, char** argv) {
    std::size_t files = 2000;
    std::size_t frames = 12000;
    int repeat = 5;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (kolvari::tools::AsksForHelp(option)) {
            return kolvari::tools::PrintToolHelp(kUsage);
        }
        // Options that take a number, each with its upper limit. --folder is not in the table, so
        // past the unknown-option check a failed lookup can only mean --folder.
        const struct {
            const char* name;
            const char* what;
            std::uint64_t most;
        } numbers[] = {{"--files", "number of files", 1000000}, {"--frames", "number of frames", 10000000},
                       {"--repeat", "number of rounds", 1000}};
        const auto* number = std::find_if(std::begin(numbers), std::end(numbers),
                                          [&option](const auto& n) { return option == n.name; });
        if (number == std::end(numbers) && option != "--folder") {
            return kolvari::tools::ToolUsageError(kUsage, "unknown option '" + option + "'");
        }
        // Checked before argv[++i] below, so an option given last is reported instead of its
        // missing value being read.
        if (i + 1 == argc) {
            return kolvari::tools::ToolUsageError(kUsage, "option '" + option + "' needs a value");
        }
        const std::string value = argv[++i];
        if (number == std::end(numbers)) {
            folder = value;
            continue;
        }
        // The lower limit of 1 matters later: with at least one round, each series has a timing
        // when the medians and ratios are taken.
        const std::optional<std::uint64_t> parsed = kolvari::tools::WholeNumber(value, 1, number->most);
        if (!parsed) {
            const std::string error = kolvari::tools::NotAWholeNumber(number->what, value, 1, number->most);
            return kolvari::tools::ToolUsageError(kUsage, error);
        }
        if (option == "--files") {
            files = *parsed;
        } else if (option == "--frames") {
            frames = *parsed;
        } else {
            repeat = static_cast<int>(*parsed);
        }
    }
    if (folder.empty()) {
        // The random number makes it unlikely that two runs of the benchmark pick the same default
        // folder.
        folder = (std::filesystem::temp_directory_path() /
                  ("kolvari-batch-bench-" + std::to_string(std::random_device()())))
                     .string();
    }
    // An existing folder is refused because remove_all deletes the whole folder later, along with
    // whatever else it held.
    if (std::filesystem::exists(folder)) {
        return kolvari::tools::ToolUsageError(kUsage, folder + " exists already: name a new folder");
    }

    // The same ride under every name; twenty subfolders, as a league's rounds.
    const kolvari::testing::RaceFileBuilder race = kolvari::testing::MakeSyntheticRide({.frames = frames});
    // Built once and written unchanged to every file, so all files have the same size and the
    // total is that size times the count.
    const std::string bytes = race.Bytes();
    std::printf("Writing %zu race files of %zu frames (%.2f GB) to %s\n", files, frames,
                static_cast<double>(bytes.size()) * static_cast<double>(files) / 1e9, folder.c_str());
    // Shows the line before the long writing starts, even when standard output is a pipe and fully
    // buffered.
    std::fflush(stdout);
    for (std::size_t i = 0; i < files; ++i) {
        // Files are dealt out in turn: race0 and race20 go to round0, race21 to round1. With fewer
        // than 20 files there are fewer subfolders.
        const std::filesystem::path sub = std::filesystem::path(folder) / ("round" + std::to_string(i % 20));
        std::filesystem::create_directories(sub);
        std::FILE* file = std::fopen((sub / ("race" + std::to_string(i) + ".dat")).c_str(), "wb");
        // The result of fclose counts too: buffered bytes may reach the disk only on closing, so a
        // full disk can first show there.
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fclose(file) != 0) {
            std::fprintf(stderr, "cannot write the race files (disk full?)\n");
            std::filesystem::remove_all(folder);
            return 1;
        }
    }

    // The order is fixed: the ratios below take index 0 as the floor, 1 as -j1 and 2 as -j2.
    std::vector<Series> series = {
        {"read() floor", {KOLVARI_READ_FLOOR, folder}, {}, {}},
        {"kolvari-dat --format csv -j1", {KOLVARI_DAT, "--format", "csv", "--quiet", "-j1", folder}, {}, {}},
        {"kolvari-dat --format csv -j2", {KOLVARI_DAT, "--format", "csv", "--quiet", "-j2", folder}, {}, {}},
    };
    // Its timing is dropped. Without this run the first timed one would also pay for any reads
    // from the disk.
    RunProgram(series[0].command);  // warms the page cache
    // Each round runs all three programs once, so a slow spell of the machine tends to touch them
    // all rather than just one.
    for (int round = 0; round < repeat; ++round) {
        for (Series& s : series) {
            const Timing timing = RunProgram(s.command);
            s.wall.push_back(timing.wall);
            s.cpu.push_back(timing.cpu);
        }
    }
    std::filesystem::remove_all(folder);

    std::printf("%d rounds, wall seconds (least / median), CPU seconds (median):\n", repeat);
    for (const Series& s : series) {
        std::printf("  %-30s %8.3f / %8.3f   cpu %8.3f\n", s.name, Least(s.wall), Median(s.wall), Median(s.cpu));
    }
    // These are ratios of medians, not medians of ratios. With a floor of 1.0 s, -j1 at 2.4 s and
    // -j2 at 1.4 s, the line reads 1.40x, 1.71x and 2.40x.
    const double floor = Median(series[0].wall);
    const double one = Median(series[1].wall);
    const double two = Median(series[2].wall);
    std::printf("medians: -j2 takes %.2fx the floor (target at most 1.5x); -j2 is %.2fx faster than -j1 "
                "(target at least 1.6x); -j1 takes %.2fx the floor\n",
                two / floor, one / two, one / floor);
    // The least times may come from different rounds. Being the runs least disturbed by other
    // load, they serve as a check on the medians.
    std::printf("least:   -j2 takes %.2fx the floor; -j2 is %.2fx faster than -j1\n",
                Least(series[2].wall) / Least(series[0].wall), Least(series[1].wall) / Least(series[2].wall));
    return 0;
}
