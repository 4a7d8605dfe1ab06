// The league page against the CSV table of the same race files: writes a
// league of N files in twenty rounds (forty racers on three tracks, a few
// runs with breaks), warms the page cache, then times in turns
// `kolvari-dat --format csv` and `--format html` over the folder (each the
// shipped program, its output going to /dev/null) and prints the wall and CPU
// times and their ratio, and `--format html --pictures` (the page and every
// run's pictures in a folder beside it). With --against, another build of
// kolvari-dat (the one a change started from, say) runs the two pages in the
// same turns, so that both see the same load of the machine. Then writes the
// page of all rounds and of the first round to measure the page's size per
// run and its fixed part. The folder is removed at the end.
//
//   league_page_bench [--files N] [--ticks T] [--repeat R] [--jobs J] [--folder DIR]
//                     [--against KOLVARI_DAT]
//
// Defaults: 2,000 files of rides of about 60 s (6,000 ticks), 5 rounds, -j2.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "race_builder/league_ride.h"
#include "spawned_program.h"

namespace {

using kolvari::bench::Least;
using kolvari::bench::Median;
using kolvari::bench::RunProgram;
using kolvari::bench::Timing;

struct Series {
    const char* name;
    std::vector<std::string> command;
    std::vector<double> wall;
    std::vector<double> cpu;
};

}  // namespace

int main(int argc, char** argv) {
    std::size_t files = 2000;
    int ticks = 6000;
    int repeat = 5;
    std::string jobs = "2";
    std::string folder;
    std::string against;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--files") {
            files = std::stoul(argv[i + 1]);
        } else if (option == "--ticks") {
            ticks = std::max(100, std::stoi(argv[i + 1]));
        } else if (option == "--repeat") {
            repeat = std::max(1, std::stoi(argv[i + 1]));
        } else if (option == "--jobs") {
            jobs = argv[i + 1];
        } else if (option == "--folder") {
            folder = argv[i + 1];
        } else if (option == "--against") {
            against = argv[i + 1];
        } else {
            std::fprintf(stderr,
                         "usage: league_page_bench [--files N] [--ticks T] [--repeat R] [--jobs J] [--folder DIR]\n"
                         "                         [--against KOLVARI_DAT]\n");
            return 2;
        }
    }
    if (folder.empty()) {
        folder = (std::filesystem::temp_directory_path() /
                  ("kolvari-league-bench-" + std::to_string(std::random_device()())))
                     .string();
    }
    if (std::filesystem::exists(folder)) {
        std::fprintf(stderr, "%s exists already: name a new folder\n", folder.c_str());
        return 2;
    }

    std::mt19937 random(2000);
    double bytes = 0;
    const std::filesystem::path races = std::filesystem::path(folder) / "races";
    for (std::size_t i = 0; i < files; ++i) {
        const std::filesystem::path round = races / ("round" + std::to_string(i % 20 + 10));
        std::filesystem::create_directories(round);
        kolvari::testing::LeagueRide ride;
        ride.course = static_cast<int>(random() % kolvari::testing::kLeagueCourses);
        ride.racer = "Racer " + std::to_string(random() % 40 + 1);
        ride.displayedTicks = ticks + static_cast<int>(random() % static_cast<unsigned>(ticks / 5));
        ride.distanceBreak = random() % 25 == 0;
        const std::filesystem::path path = round / ("race" + std::to_string(i) + ".dat");
        kolvari::testing::MakeLeagueRide(ride).WriteTo(path.string());
        bytes += static_cast<double>(std::filesystem::file_size(path));
    }
    std::printf("%zu race files of about %d ticks (%.2f GB) in %s\n", files, ticks, bytes / 1e9, folder.c_str());
    std::fflush(stdout);

    const std::string pictured = (std::filesystem::path(folder) / "pictured.html").string();
    std::vector<Series> series = {
        {"kolvari-dat --format csv", {KOLVARI_DAT, "--format", "csv", "--quiet", "-j" + jobs, races.string()}, {}, {}},
        {"kolvari-dat --format html", {KOLVARI_DAT, "--format", "html", "--quiet", "-j" + jobs, races.string()}, {}, {}},
        {"  ... --pictures",
         {KOLVARI_DAT, "--format", "html", "--pictures", "--quiet", "-j" + jobs, "-o", pictured, races.string()},
         {},
         {}},
    };
    if (!against.empty()) {
        series.push_back(
            {"against: --format html", {against, "--format", "html", "--quiet", "-j" + jobs, races.string()}, {}, {}});
        series.push_back(
            {"against: ... --pictures",
             {against, "--format", "html", "--pictures", "--quiet", "-j" + jobs, "-o", pictured, races.string()},
             {},
             {}});
    }
    RunProgram(series[0].command);  // warms the page cache
    for (int round = 0; round < repeat; ++round) {
        for (Series& s : series) {
            const Timing timing = RunProgram(s.command);
            s.wall.push_back(timing.wall);
            s.cpu.push_back(timing.cpu);
        }
    }

    // The page's size: all rounds, and the first round alone.
    const std::string all = (std::filesystem::path(folder) / "all.html").string();
    const std::string first = (std::filesystem::path(folder) / "first.html").string();
    RunProgram({KOLVARI_DAT, "--format", "html", "--quiet", "-o", all, races.string()});
    RunProgram({KOLVARI_DAT, "--format", "html", "--quiet", "-o", first, (races / "round10").string()});
    const double allSize = static_cast<double>(std::filesystem::file_size(all));
    const double firstSize = static_cast<double>(std::filesystem::file_size(first));
    const double firstRuns = static_cast<double>((files + 19) / 20);
    const double perRun = (allSize - firstSize) / (static_cast<double>(files) - firstRuns);
    std::filesystem::remove_all(folder);

    std::printf("%d rounds, -j%s, wall seconds (least / median), CPU seconds (median):\n", repeat, jobs.c_str());
    for (const Series& s : series) {
        std::printf("  %-28s %8.3f / %8.3f   cpu %8.3f\n", s.name, Least(s.wall), Median(s.wall), Median(s.cpu));
    }
    std::printf("html / csv wall: median %.3f, least %.3f (target at most 1.2); cpu %.3f\n",
                Median(series[1].wall) / Median(series[0].wall), Least(series[1].wall) / Least(series[0].wall),
                Median(series[1].cpu) / Median(series[0].cpu));
    std::printf("page: %.0f bytes for %zu runs, %.0f for %.0f: %.0f bytes a run (target at most 1024) and a fixed "
                "part of %.0f bytes\n",
                allSize, files, firstSize, firstRuns, perRun, allSize - perRun * static_cast<double>(files));
    return 0;
}
