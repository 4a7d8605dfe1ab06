// The pictures of hostile race files: the size of the SVG files kolvari-dat
// writes and the peak memory of the process, for rides of millions of frames
// where (nearly) every frame is a break:
//   break_pictures_bench [--frames N] [--folder DIR] [--before KOLVARI_DAT] [--keep]
// It writes three race files of N frames (default 4,000,000; 109 bytes a
// frame, 436 MB each, so check the free space of the folder first):
//   breaks  every frame a distance break, scattered over 600 m x 400 m
//   spikes  a spike and a speed break by turns, riding in circles
//   ride    an ordinary ride (the synthetic ride of the tests)
// and runs `kolvari-dat --graph G.svg --map M.svg FILE` on each, started with
// posix_spawn, its report on /dev/null; the peak resident memory is the
// child's ru_maxrss from wait4. With --before another build's kolvari-dat
// runs beside it on the same files, for figures side by side.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"

extern char** environ;

namespace {

using kolvari::testing::RaceFileBuilder;

struct Options {
    std::size_t frames = 4000000;
    std::string folder = std::filesystem::temp_directory_path().string();
    std::string before;   // empty: only this build's kolvari-dat
    bool keep = false;
};

constexpr const char* kUsage =
    "usage: break_pictures_bench [--frames N] [--folder DIR] [--before KOLVARI_DAT] [--keep]";

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            std::printf("%s\n", kUsage);
            std::exit(0);
        }
        if (name == "--keep") {
            options.keep = true;
            continue;
        }
        if (i + 1 == argc) {
            throw std::invalid_argument(kUsage);
        }
        const std::string value = argv[++i];
        if (name == "--frames") {
            char* end = nullptr;
            const unsigned long long frames = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || frames < 2 || frames > 19000000) {
                throw std::invalid_argument("--frames takes a count from 2 to 19000000");
            }
            options.frames = static_cast<std::size_t>(frames);
        } else if (name == "--folder") {
            options.folder = value;
        } else if (name == "--before") {
            options.before = value;
        } else {
            throw std::invalid_argument(kUsage);
        }
    }
    return options;
}

// splitmix64: the same numbers on every system.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double Unit() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1p-53;
    }

private:
    std::uint64_t state_;
};

RaceFileBuilder Header(std::size_t frames) {
    const auto last = static_cast<std::int32_t>(300 + frames);
    RaceFileBuilder race;
    race.HeaderWord(1, 0x4B4F4C56u).Recording(last).Name("Hostile").Ticks(400, 301 + last / 2, last - 100);
    return race;
}

// Every frame jumps more than a metre to a random place: a distance break.
RaceFileBuilder EveryFrameABreak(std::size_t frames) {
    RaceFileBuilder race = Header(frames);
    Random random(21);
    double x = 400.0;
    double y = 300.0;
    for (std::size_t i = 0; i < frames; ++i) {
        double nx = 0.0;
        double ny = 0.0;
        do {
            nx = 100.0 + 600.0 * random.Unit();
            ny = 100.0 + 400.0 * random.Unit();
        } while (std::hypot(nx - x, ny - y) < 1.5);
        x = nx;
        y = ny;
        race.Frame(static_cast<float>(x), static_cast<float>(y), static_cast<float>(50.0 + random.Unit()));
    }
    return race;
}

// A step of 0.6 to 0.99 m (over 216 km/h: a spike), then one of 0.005 to
// 0.04 m (under 15 km/h: a speed break), by turns, on circles of 300 m.
RaceFileBuilder SpikesAndSpeedBreaks(std::size_t frames) {
    RaceFileBuilder race = Header(frames);
    Random random(22);
    double angle = 0.0;
    constexpr double kRadius = 300.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double step = i % 2 == 0 ? 0.6 + 0.39 * random.Unit() : 0.005 + 0.035 * random.Unit();
        angle += step / kRadius;
        race.Frame(static_cast<float>(500.0 + kRadius * std::cos(angle)),
                   static_cast<float>(500.0 + kRadius * std::sin(angle)), 50.0f);
    }
    return race;
}

struct Run {
    bool ok = false;
    double peakMiB = 0.0;
    double seconds = 0.0;
    double graphMiB = 0.0;
    double mapMiB = 0.0;
};

// `tool --graph G --map M race`, its report on /dev/null.
Run RunTool(const std::string& tool, const std::string& race, const std::string& folder) {
    const std::string graph = (std::filesystem::path(folder) / "kolvari-bench-graph.svg").string();
    const std::string map = (std::filesystem::path(folder) / "kolvari-bench-map.svg").string();
    std::filesystem::remove(graph);
    std::filesystem::remove(map);
    std::vector<std::string> words {tool, "--graph", graph, "--map", map, race};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (failed != 0) {
        return run;
    }
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return run;
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
    std::error_code error;
    run.graphMiB = static_cast<double>(std::filesystem::file_size(graph, error)) / 1048576.0;
    run.mapMiB = static_cast<double>(std::filesystem::file_size(map, error)) / 1048576.0;
    std::filesystem::remove(graph);
    std::filesystem::remove(map);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        struct Race {
            const char* name;
            RaceFileBuilder (*make)(std::size_t);
        };
        const Race races[] = {
            {"breaks", EveryFrameABreak},
            {"spikes", SpikesAndSpeedBreaks},
            {"ride", [](std::size_t frames) { return kolvari::testing::MakeSyntheticRide({.frames = frames}); }},
        };
        std::vector<std::pair<const char*, std::string>> tools;
        if (!options.before.empty()) {
            tools.emplace_back("before", options.before);
        }
        tools.emplace_back("this", KOLVARI_DAT);
        std::printf("%zu frames a race; peak memory and picture sizes in MiB\n", options.frames);
        std::printf("%-8s %-7s %10s %10s %10s %9s\n", "race", "build", "peak RSS", "graph", "map", "seconds");
        bool allOk = true;
        for (const Race& race : races) {
            const std::string path =
                (std::filesystem::path(options.folder) / (std::string("kolvari-bench-") + race.name + ".dat"))
                    .string();
            race.make(options.frames).WriteTo(path);
            for (const auto& [label, tool] : tools) {
                const Run run = RunTool(tool, path, options.folder);
                allOk = allOk && run.ok;
                std::printf("%-8s %-7s %10.1f %10.3f %10.3f %9.2f%s\n", race.name, label, run.peakMiB,
                            run.graphMiB, run.mapMiB, run.seconds, run.ok ? "" : "  (failed)");
                std::fflush(stdout);
            }
            if (!options.keep) {
                std::filesystem::remove(path);
            }
        }
        return allOk ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "break_pictures_bench: %s\n", error.what());
        return 2;
    }
}
