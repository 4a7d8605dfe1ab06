// The whole kolvari-dat process beside `cat` on the same race file, CPU time
// (user + system, from wait4's rusage), the two run alternately so that both
// see the same load of the machine:
//   process_vs_cat [--runs N] [--frames A,B,...] [--folder DIR] [--tool KOLVARI_DAT] [--keep]
//                  [--perf-runs N]
// For each frame count it writes a synthetic ride, warms the page cache, then
// runs `kolvari-dat FILE` and `cat FILE`, both writing to /dev/null, N times
// each, and prints the median CPU time and minor page faults of each and the
// median of the ratios of the pairs. Where `perf` runs, `perf stat` then
// counts each program's task clock and page faults, the two again run
// alternately --perf-runs times (medians): a second opinion that charges
// nothing of the starting to the child.
//
// Children are started with posix_spawn (clone with a shared address space
// and vfork's wait): a fork of this process would copy its page tables and
// charge the copy-on-write faults that follow to the child, and that cost,
// added to both sides, makes the ratios read lower than they are. For the
// same reason the ride's memory is given back before anything is measured,
// and every vector is sized beforehand.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "race_builder/synthetic_ride.h"

extern char** environ;

namespace {

struct Options {
    int runs = 200;
    int perfRuns = 100;  // 0: no perf stat
    std::vector<std::size_t> frames {1000, 300000, 1000000};
    std::string folder = std::filesystem::temp_directory_path().string();
    bool keep = false;  // leave the race files behind, e.g. for counting instructions
    std::string tool = KOLVARI_DAT_BINARY;  // another build's kolvari-dat, to compare
};

struct Usage {
    double cpuMicroseconds = 0.0;
    double minorFaults = 0.0;
};

// Runs `arguments` (the program looked up in PATH) with standard output on
// /dev/null; its usage, or nothing when it could not run or failed.
std::optional<Usage> Run(const std::vector<const char*>& arguments) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, arguments[0], &actions, nullptr,
                                    const_cast<char* const*>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    auto micro = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
    return Usage {micro(usage.ru_utime) + micro(usage.ru_stime), static_cast<double>(usage.ru_minflt)};
}

double Median(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct PerfFigures {
    double taskClockMilliseconds = 0.0;
    double pageFaults = 0.0;
};

// `perf stat` of one run of `program path`: its task clock and page faults,
// or nothing where perf is missing or not allowed.
std::optional<PerfFigures> PerfStat(const std::string& program, const std::string& path,
                                    const std::string& scratch) {
    const std::vector<const char*> arguments {"perf", "stat", "-x", ",", "-e", "task-clock,page-faults",
                                              "-o", scratch.c_str(), "--", program.c_str(), path.c_str(), nullptr};
    if (!Run(arguments)) {
        return std::nullopt;
    }
    std::ifstream in(scratch);
    PerfFigures figures;
    int found = 0;
    for (std::string line; std::getline(in, line);) {
        // value,unit,event,...
        std::istringstream fields(line);
        std::string value;
        std::string unit;
        std::string event;
        if (!std::getline(fields, value, ',') || !std::getline(fields, unit, ',') || !std::getline(fields, event, ',')) {
            continue;
        }
        if (event == "task-clock") {
            figures.taskClockMilliseconds = std::strtod(value.c_str(), nullptr);
            ++found;
        } else if (event == "page-faults") {
            figures.pageFaults = std::strtod(value.c_str(), nullptr);
            ++found;
        }
    }
    std::filesystem::remove(scratch);
    if (found != 2) {
        return std::nullopt;
    }
    return figures;
}

constexpr const char* kUsage =
    "usage: process_vs_cat [--runs N] [--frames A,B,...] [--folder DIR] [--tool KOLVARI_DAT] [--keep] "
    "[--perf-runs N]";

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--keep") {
            options.keep = true;
            --i;
            continue;
        }
        if (i + 1 == argc) {
            throw std::invalid_argument(kUsage);
        }
        const std::string value = argv[i + 1];
        if (name == "--runs") {
            options.runs = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--perf-runs") {
            options.perfRuns = std::max(0, std::atoi(value.c_str()));
        } else if (name == "--frames") {
            options.frames.clear();
            for (std::size_t at = 0; at <= value.size();) {
                const std::size_t comma = std::min(value.find(',', at), value.size());
                options.frames.push_back(std::strtoul(value.substr(at, comma - at).c_str(), nullptr, 10));
                at = comma + 1;
            }
        } else if (name == "--folder") {
            options.folder = value;
        } else if (name == "--tool") {
            options.tool = value;
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        std::printf("%10s %14s %14s %8s %8s %10s %10s   (rusage: CPU time and minor faults, median of %d runs each)\n",
                    "frames", "kolvari-dat us", "cat us", "ratio", "min/min", "k faults", "cat faults",
                    options.runs);
        const std::size_t runs = static_cast<std::size_t>(options.runs);
        std::vector<double> tool(runs);
        std::vector<double> cat(runs);
        std::vector<double> ratios(runs);
        std::vector<double> toolFaults(runs);
        std::vector<double> catFaults(runs);
        const auto perfRuns = static_cast<std::size_t>(options.perfRuns);
        std::vector<double> perfTool(perfRuns);
        std::vector<double> perfCat(perfRuns);
        std::vector<double> perfRatios(perfRuns);
        std::vector<double> perfToolFaults(perfRuns);
        std::vector<double> perfCatFaults(perfRuns);
        std::vector<std::string> perfLines;
        perfLines.reserve(options.frames.size());
        for (const std::size_t frames : options.frames) {
            const std::string path =
                (std::filesystem::path(options.folder) / ("kolvari-process-" + std::to_string(frames) + ".dat")).string();
            kolvari::testing::MakeSyntheticRide({.frames = frames}).WriteTo(path);
            malloc_trim(0);  // the ride's memory back to the system before measuring
            const std::vector<const char*> toolRun {options.tool.c_str(), path.c_str(), nullptr};
            const std::vector<const char*> catRun {"cat", path.c_str(), nullptr};
            for (int run = -3; run < options.runs; ++run) {  // three rounds to warm up
                const std::optional<Usage> t = Run(toolRun);
                const std::optional<Usage> c = Run(catRun);
                if (!t || !c) {
                    std::fprintf(stderr, "process_vs_cat: kolvari-dat or cat failed on %s\n", path.c_str());
                    return 1;
                }
                if (run >= 0) {
                    const auto at = static_cast<std::size_t>(run);
                    tool[at] = t->cpuMicroseconds;
                    cat[at] = c->cpuMicroseconds;
                    ratios[at] = t->cpuMicroseconds / std::max(c->cpuMicroseconds, 1.0);
                    toolFaults[at] = t->minorFaults;
                    catFaults[at] = c->minorFaults;
                }
            }
            const double minMin = *std::min_element(tool.begin(), tool.end()) /
                                  std::max(1.0, *std::min_element(cat.begin(), cat.end()));
            std::printf("%10zu %14.0f %14.0f %8.2f %8.2f %10.0f %10.0f\n", frames, Median(tool), Median(cat),
                        Median(ratios), minMin, Median(toolFaults), Median(catFaults));
            std::fflush(stdout);
            if (options.perfRuns > 0) {
                const std::string scratch = path + ".perf";
                bool counted = true;
                for (std::size_t run = 0; run < perfRuns && counted; ++run) {
                    const auto t = PerfStat(options.tool, path, scratch);
                    const auto c = PerfStat("cat", path, scratch);
                    counted = t && c;
                    if (counted) {
                        perfTool[run] = t->taskClockMilliseconds;
                        perfCat[run] = c->taskClockMilliseconds;
                        perfRatios[run] = t->taskClockMilliseconds / std::max(c->taskClockMilliseconds, 1e-3);
                        perfToolFaults[run] = t->pageFaults;
                        perfCatFaults[run] = c->pageFaults;
                    }
                }
                char line[200];
                if (counted) {
                    std::snprintf(line, sizeof line, "%10zu %14.3f %14.3f %8.2f %10.0f %10.0f", frames,
                                  Median(perfTool), Median(perfCat), Median(perfRatios), Median(perfToolFaults),
                                  Median(perfCatFaults));
                } else {
                    std::snprintf(line, sizeof line, "%10zu   (perf stat not available)", frames);
                }
                perfLines.emplace_back(line);
            }
            if (!options.keep) {
                std::filesystem::remove(path);
            }
        }
        if (!perfLines.empty()) {
            std::printf("\n%10s %14s %14s %8s %10s %10s   (perf stat: task clock and page faults, median of %d runs each)\n",
                        "frames", "kolvari-dat ms", "cat ms", "ratio", "k faults", "cat faults", options.perfRuns);
            for (const std::string& line : perfLines) {
                std::printf("%s\n", line.c_str());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "process_vs_cat: %s\n", error.what());
        return 1;
    }
    return 0;
}
