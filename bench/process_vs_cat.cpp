// The whole kolvari-dat process beside `cat` on the same race file, CPU time
// (user + system, from wait4's rusage), all run in turn so that each sees the
// same load of the machine:
//   process_vs_cat [--runs N] [--frames A,B,...] [--folder DIR] [--tool KOLVARI_DAT]
//                  [--dynamic-tool KOLVARI_DAT] [--floor COPY_FLOOR] [--keep] [--perf-runs N]
// Four programs, each writing to /dev/null: the release build's static
// kolvari-dat (--tool), kolvari-dat linked as the Debian package links it
// (--dynamic-tool: the C library shared, what most Linux users run), GNU cat
// (which pays the dynamic loader at every start) and copy_floor (--floor), a
// static program that only reads the file and writes it out: the floor. For
// each frame count it writes a synthetic ride, warms the page cache, then
// runs the four in turn N times each, and prints the median CPU time and
// minor page faults of each and the medians of the ratios of each round's
// kolvari-dat to cat and to the floor. Where `perf` runs, `perf stat` then
// counts each program's task clock, the four again in turn --perf-runs times
// (medians): a second opinion that charges nothing of the starting to the
// child.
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
    std::string dynamicTool = KOLVARI_DAT_DYNAMIC_BINARY;
    std::string floor = KOLVARI_COPY_FLOOR;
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
    "usage: process_vs_cat [--runs N] [--frames A,B,...] [--folder DIR] [--tool KOLVARI_DAT] "
    "[--dynamic-tool KOLVARI_DAT] [--floor COPY_FLOOR] [--keep] [--perf-runs N]";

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
        } else if (name == "--dynamic-tool") {
            options.dynamicTool = value;
        } else if (name == "--floor") {
            options.floor = value;
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    return options;
}

// The programs measured, in the order they run in each round and are printed.
enum Program : std::size_t { kStatic, kDynamic, kCat, kFloor, kPrograms };
constexpr const char* kNames[kPrograms] = {"static", "dynamic", "cat", "floor"};

// Each program's samples of one frame count, and the rounds' ratios.
struct Samples {
    explicit Samples(std::size_t runs) {
        for (auto& values : cpu) {
            values.resize(runs);
        }
        for (auto& values : faults) {
            values.resize(runs);
        }
        for (auto& values : ratios) {
            values.resize(runs);
        }
    }
    std::vector<double> cpu[kPrograms];
    std::vector<double> faults[kPrograms];
    // static / cat, static / floor, dynamic / floor
    std::vector<double> ratios[3];
};

void Record(Samples& samples, std::size_t at, const double (&cpu)[kPrograms], const double (&faults)[kPrograms]) {
    for (std::size_t p = 0; p < kPrograms; ++p) {
        samples.cpu[p][at] = cpu[p];
        samples.faults[p][at] = faults[p];
    }
    samples.ratios[0][at] = cpu[kStatic] / std::max(cpu[kCat], 1e-3);
    samples.ratios[1][at] = cpu[kStatic] / std::max(cpu[kFloor], 1e-3);
    samples.ratios[2][at] = cpu[kDynamic] / std::max(cpu[kFloor], 1e-3);
}

std::string Line(std::size_t frames, Samples& samples, const char* format, bool withFaults) {
    std::string line;
    char cell[64];
    std::snprintf(cell, sizeof cell, "%10zu", frames);
    line += cell;
    for (auto& values : samples.cpu) {
        std::snprintf(cell, sizeof cell, format, Median(values));
        line += cell;
    }
    for (auto& values : samples.ratios) {
        std::snprintf(cell, sizeof cell, " %9.2f", Median(values));
        line += cell;
    }
    if (withFaults) {
        for (auto& values : samples.faults) {
            std::snprintf(cell, sizeof cell, " %8.0f", Median(values));
            line += cell;
        }
    }
    return line;
}

std::string Heading(const char* unit) {
    std::string line = "    frames";
    char cell[64];
    for (const char* name : kNames) {
        std::snprintf(cell, sizeof cell, " %10s %s", name, unit);
        line += cell;
    }
    line += " stat/cat stat/floor dyn/floor";
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        std::printf("%s   faults: static dynamic cat floor   (rusage: CPU time and minor faults, median of %d runs each)\n",
                    Heading("us").c_str(), options.runs);
        const std::size_t runs = static_cast<std::size_t>(options.runs);
        const auto perfRuns = static_cast<std::size_t>(options.perfRuns);
        Samples samples(runs);
        Samples perfSamples(perfRuns);
        std::vector<std::string> perfLines;
        perfLines.reserve(options.frames.size());
        const std::string programs[kPrograms] = {options.tool, options.dynamicTool, "cat", options.floor};
        for (const std::size_t frames : options.frames) {
            const std::string path =
                (std::filesystem::path(options.folder) / ("kolvari-process-" + std::to_string(frames) + ".dat")).string();
            kolvari::testing::MakeSyntheticRide({.frames = frames}).WriteTo(path);
            malloc_trim(0);  // the ride's memory back to the system before measuring
            for (int run = -3; run < options.runs; ++run) {  // three rounds to warm up
                double cpu[kPrograms] = {};
                double faults[kPrograms] = {};
                for (std::size_t p = 0; p < kPrograms; ++p) {
                    const std::optional<Usage> usage = Run({programs[p].c_str(), path.c_str(), nullptr});
                    if (!usage) {
                        std::fprintf(stderr, "process_vs_cat: %s failed on %s\n", programs[p].c_str(), path.c_str());
                        return 1;
                    }
                    cpu[p] = usage->cpuMicroseconds;
                    faults[p] = usage->minorFaults;
                }
                if (run >= 0) {
                    Record(samples, static_cast<std::size_t>(run), cpu, faults);
                }
            }
            std::printf("%s\n", Line(frames, samples, " %13.0f", true).c_str());
            std::fflush(stdout);
            if (options.perfRuns > 0) {
                const std::string scratch = path + ".perf";
                bool counted = true;
                for (std::size_t run = 0; run < perfRuns && counted; ++run) {
                    double cpu[kPrograms] = {};
                    double faults[kPrograms] = {};
                    for (std::size_t p = 0; p < kPrograms && counted; ++p) {
                        const auto figures = PerfStat(programs[p], path, scratch);
                        counted = figures.has_value();
                        if (counted) {
                            cpu[p] = figures->taskClockMilliseconds;
                            faults[p] = figures->pageFaults;
                        }
                    }
                    if (counted) {
                        Record(perfSamples, run, cpu, faults);
                    }
                }
                if (counted) {
                    perfLines.push_back(Line(frames, perfSamples, " %13.3f", false));
                } else {
                    char line[100];
                    std::snprintf(line, sizeof line, "%10zu   (perf stat not available)", frames);
                    perfLines.emplace_back(line);
                }
            }
            if (!options.keep) {
                std::filesystem::remove(path);
            }
        }
        if (!perfLines.empty()) {
            std::printf("\n%s   (perf stat: task clock, median of %d runs each)\n", Heading("ms").c_str(),
                        options.perfRuns);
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
