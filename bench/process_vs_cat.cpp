// The whole kolvari-dat process beside `cat` on the same race file, CPU time
// (user + system, from wait4's rusage), the two run alternately so that both
// see the same load of the machine:
//   process_vs_cat [--runs N] [--frames A,B,...] [--folder DIR] [--tool KOLVARI_DAT] [--keep]
// For each frame count it writes a synthetic ride, warms the page cache, then
// runs `kolvari-dat FILE` and `cat FILE`, both writing to /dev/null, N times
// each, and prints the median CPU time of each and the median of the ratios
// of the pairs.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "race_builder/synthetic_ride.h"

namespace {

struct Options {
    int runs = 200;
    std::vector<std::size_t> frames {1000, 300000, 1000000};
    std::string folder = std::filesystem::temp_directory_path().string();
    bool keep = false;  // leave the race files behind, e.g. for counting instructions
    std::string tool = KOLVARI_DAT_BINARY;  // another build's kolvari-dat, to compare
};

// Runs `program argument` with standard output on /dev/null; returns its CPU
// time in microseconds, or -1 when it could not run or failed.
double CpuMicroseconds(const char* program, const std::string& argument) {
    const pid_t child = fork();
    if (child < 0) {
        return -1.0;
    }
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, STDOUT_FILENO) < 0) {
            _exit(127);
        }
        close(null);
        execlp(program, program, argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return -1.0;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1.0;
    }
    auto micro = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
    return micro(usage.ru_utime) + micro(usage.ru_stime);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

constexpr const char* kUsage = "usage: process_vs_cat [--runs N] [--frames A,B,...] [--folder DIR] [--tool KOLVARI_DAT] [--keep]";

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
        std::printf("%10s %14s %14s %8s %8s   (CPU time, median of %d runs each)\n", "frames", "kolvari-dat us",
                    "cat us", "ratio", "min/min", options.runs);
        for (const std::size_t frames : options.frames) {
            const std::string path =
                (std::filesystem::path(options.folder) / ("kolvari-process-" + std::to_string(frames) + ".dat")).string();
            kolvari::testing::MakeSyntheticRide({.frames = frames}).WriteTo(path);
            std::vector<double> tool;
            std::vector<double> cat;
            std::vector<double> ratios;
            for (int run = -3; run < options.runs; ++run) {  // three rounds to warm up
                const double t = CpuMicroseconds(options.tool.c_str(), path);
                const double c = CpuMicroseconds("cat", path);
                if (t < 0.0 || c < 0.0) {
                    std::fprintf(stderr, "process_vs_cat: kolvari-dat or cat failed on %s\n", path.c_str());
                    return 1;
                }
                if (run >= 0) {
                    tool.push_back(t);
                    cat.push_back(c);
                    ratios.push_back(t / std::max(c, 1.0));
                }
            }
            if (!options.keep) {
                std::filesystem::remove(path);
            }
            std::printf("%10zu %14.0f %14.0f %8.2f %8.2f\n", frames, Median(tool), Median(cat), Median(ratios),
                        *std::min_element(tool.begin(), tool.end()) /
                            std::max(1.0, *std::min_element(cat.begin(), cat.end())));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "process_vs_cat: %s\n", error.what());
        return 1;
    }
    return 0;
}
