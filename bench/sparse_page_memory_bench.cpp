// The peak memory of `kolvari-dat --format html --pictures -o PAGE` over
// sparse race files that claim gigabytes:
//   sparse_page_memory_bench [--files N] [--gib G] [--jobs J] [--folder DIR] [--before KOLVARI_DAT]
// It writes N race files (default 15) of a short honest ride each, made
// sparse up to G GiB (default 2: the file size the loader reads at most), and
// runs the page over them, started with posix_spawn; the peak resident memory
// is the child's ru_maxrss from wait4. With --before another build's
// kolvari-dat runs beside it on the same files. The files take next to no
// disk space, but every one is read in full (its zeros are frames).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "race_builder/league_ride.h"

extern char** environ;

namespace {

struct Options {
    int files = 15;
    double gib = 2.0;
    int jobs = 0;  // 0: the program's default
    std::string folder = std::filesystem::temp_directory_path().string();
    std::string before;
};

constexpr const char* kUsage =
    "usage: sparse_page_memory_bench [--files N] [--gib G] [--jobs J] [--folder DIR] [--before KOLVARI_DAT]";

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            std::printf("%s\n", kUsage);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s\n", kUsage);
            std::exit(2);
        }
        const std::string value = argv[++i];
        if (name == "--files") {
            options.files = std::stoi(value);
        } else if (name == "--gib") {
            options.gib = std::stod(value);
        } else if (name == "--jobs") {
            options.jobs = std::stoi(value);
        } else if (name == "--folder") {
            options.folder = value;
        } else if (name == "--before") {
            options.before = value;
        } else {
            std::fprintf(stderr, "%s\n", kUsage);
            std::exit(2);
        }
    }
    return options;
}

struct Run {
    int status = -1;
    double peakMiB = 0.0;
    double seconds = 0.0;
    bool pageWritten = false;
};

Run RunPage(const std::string& tool, const std::vector<std::string>& races, const std::string& page, int jobs) {
    std::filesystem::remove(page);
    std::vector<std::string> words {tool, "--format", "html", "--pictures", "-q", "-o", page};
    if (jobs > 0) {
        words.push_back("-j" + std::to_string(jobs));
    }
    words.insert(words.end(), races.begin(), races.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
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
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    run.pageWritten = std::filesystem::is_regular_file(page);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        const std::filesystem::path folder = std::filesystem::path(options.folder) / "kolvari-sparse-bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::vector<std::string> races;
        const auto size = static_cast<std::uintmax_t>(options.gib * 1073741824.0);
        for (int i = 0; i < options.files; ++i) {
            const std::string path = (folder / ("sparse-" + std::to_string(i) + ".dat")).string();
            kolvari::testing::MakeLeagueRide({i % kolvari::testing::kLeagueCourses, "Sparse", 1000}).WriteTo(path);
            std::filesystem::resize_file(path, size);
            races.push_back(path);
        }
        std::printf("%d sparse files of %.2f GiB each, --format html --pictures\n", options.files, options.gib);
        std::printf("%-10s %12s %10s %6s %6s\n", "build", "peak (MiB)", "time (s)", "exit", "page");
        struct Build {
            const char* name;
            std::string tool;
        };
        std::vector<Build> builds;
        if (!options.before.empty()) {
            builds.push_back({"before", options.before});
        }
        builds.push_back({"this", KOLVARI_DAT});
        for (const Build& build : builds) {
            const Run run = RunPage(build.tool, races, (folder / "page.html").string(), options.jobs);
            std::printf("%-10s %12.1f %10.2f %6d %6s\n", build.name, run.peakMiB, run.seconds, run.status,
                        run.pageWritten ? "yes" : "no");
            std::filesystem::remove_all(folder / "page_files");
        }
        std::filesystem::remove_all(folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sparse_page_memory_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
