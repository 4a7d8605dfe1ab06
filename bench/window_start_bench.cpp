// From process start to the main window mapped: kolvari-dat-analyzer beside an
// empty Qt widget of the same size, started alternately on the X display in
// DISPLAY (e.g. under xvfb-run) from a folder holding race files, as a user
// starts it from a folder of rides:
//   dbus-run-session -- xvfb-run -a window_start_bench [--runs N]
//       [--program ANALYZER] [--empty EMPTY_WINDOW]
// A desktop has a session bus; without one, the Qt accessibility bridge of
// each program tries to start one (dbus-launch) when it is first asked,
// which the analyzer's text boxes do before the window is mapped and the
// empty widget only after. The bench says which case it measured.
// The watcher is a small X client that asks for the root window's
// substructure events: the first MapNotify after the start is the window
// appearing (no window manager delays it under Xvfb). Each program is then
// ended (SIGTERM) before the next starts. Prints the medians of the wall
// time to the map, of the CPU time of all the child's threads when the map is
// seen (/proc/PID/task/*/schedstat) and of the whole child's to its end after
// SIGTERM (rusage), and the median of the ratios of the pairs' times to the map.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "race_builder/synthetic_ride.h"
#include "spawned_program.h"

namespace {

using kolvari::bench::Median;

struct Options {
    int runs = 30;
    std::string program = KOLVARI_ANALYZER;
    std::string empty = KOLVARI_EMPTY_WINDOW;
};

struct Start {
    double mappedMilliseconds = 0.0;
    double cpuToMapMilliseconds = 0.0;  // every thread's CPU time when the map was seen
    double cpuMilliseconds = 0.0;       // the whole child's, its ending after SIGTERM included
};

// The CPU time so far of every thread of process `pid`, from the kernel's
// scheduler statistics (nanoseconds on the CPU, the first field of each
// thread's schedstat); nothing when they cannot be read.
std::optional<double> CpuMillisecondsSoFar(pid_t pid) {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double nanoseconds = 0.0;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0.0;
        if (in >> onCpu) {
            nanoseconds += onCpu;
            any = true;
        }
    }
    if (error || !any) {
        return std::nullopt;
    }
    return nanoseconds / 1e6;
}

class MapWatcher {
public:
    MapWatcher() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            throw std::runtime_error("cannot open the X display (DISPLAY); run under xvfb-run");
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        Drain();
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    // Waits up to `timeout` for a top-level window to be mapped.
    bool WaitForMap(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                    reinterpret_cast<xcb_map_notify_event_t*>(event)->event == root_;
                std::free(event);
                if (mapped) {
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
                return false;
            }
            pollfd fd {xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

    // Forgets the events so far (the last window's unmapping and the like),
    // after a round trip so that the server has sent them all.
    void Drain() {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0) {
            environment.emplace_back(*variable);
        }
    }
    environment.emplace_back("QT_QPA_PLATFORM=xcb");
    return environment;
}

std::optional<Start> Measure(const std::string& program, const std::string& folder,
                             const std::vector<std::string>& environment, MapWatcher& watcher) {
    std::vector<char*> variables;
    for (const std::string& variable : environment) {
        variables.push_back(const_cast<char*>(variable.c_str()));
    }
    variables.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    watcher.Drain();
    pid_t child = 0;
    const auto started = std::chrono::steady_clock::now();
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, variables.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return std::nullopt;
    }
    const bool mapped = watcher.WaitForMap(std::chrono::seconds(20));
    const auto shown = std::chrono::steady_clock::now();
    const std::optional<double> cpuToMap = CpuMillisecondsSoFar(child);
    ::kill(child, SIGTERM);
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!mapped || !cpuToMap) {
        return std::nullopt;
    }
    auto milli = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return Start {std::chrono::duration<double, std::milli>(shown - started).count(), *cpuToMap,
                  milli(usage.ru_utime) + milli(usage.ru_stime)};
}


Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--runs") {
            options.runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (name == "--program") {
            options.program = argv[i + 1];
        } else if (name == "--empty") {
            options.empty = argv[i + 1];
        } else {
            throw std::invalid_argument("usage: window_start_bench [--runs N] [--program ANALYZER] [--empty EMPTY_WINDOW]");
        }
    }
    if (argc % 2 == 0) {
        throw std::invalid_argument("usage: window_start_bench [--runs N] [--program ANALYZER] [--empty EMPTY_WINDOW]");
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        // A folder of rides to start from.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("kolvari-window-start-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (const char* name : {"first.dat", "second.dat"}) {
            kolvari::testing::MakeSyntheticRide({.frames = 1000}).WriteTo((folder / name).string());
        }
        const std::vector<std::string> environment = ChildEnvironment();
        MapWatcher watcher;
        std::vector<double> programMapped;
        std::vector<double> emptyMapped;
        std::vector<double> programCpu;
        std::vector<double> emptyCpu;
        std::vector<double> programCpuToMap;
        std::vector<double> emptyCpuToMap;
        std::vector<double> ratios;
        for (int run = -2; run < options.runs; ++run) {  // two rounds to warm up
            const auto program = Measure(options.program, folder.string(), environment, watcher);
            const auto empty = Measure(options.empty, folder.string(), environment, watcher);
            if (!program || !empty) {
                std::fprintf(stderr, "window_start_bench: %s did not show a window\n",
                             !program ? options.program.c_str() : options.empty.c_str());
                std::filesystem::remove_all(folder);
                return 1;
            }
            if (run >= 0) {
                programMapped.push_back(program->mappedMilliseconds);
                emptyMapped.push_back(empty->mappedMilliseconds);
                programCpu.push_back(program->cpuMilliseconds);
                programCpuToMap.push_back(program->cpuToMapMilliseconds);
                emptyCpuToMap.push_back(empty->cpuToMapMilliseconds);
                emptyCpu.push_back(empty->cpuMilliseconds);
                ratios.push_back(program->mappedMilliseconds / empty->mappedMilliseconds);
            }
        }
        std::filesystem::remove_all(folder);
        std::printf("%-22s %12s %16s %16s   (medians of %d starts each)\n", "", "mapped, ms", "CPU to map, ms",
                    "CPU in all, ms", options.runs);
        std::printf("%-22s %12.1f %16.1f %16.1f\n", "kolvari-dat-analyzer", Median(programMapped),
                    Median(programCpuToMap), Median(programCpu));
        std::printf("%-22s %12.1f %16.1f %16.1f\n", "empty Qt window", Median(emptyMapped), Median(emptyCpuToMap),
                    Median(emptyCpu));
        std::printf("%-22s %12.2f\n", "ratio (median of pairs)", Median(ratios));
        std::printf("%s\n", std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr
                                 ? "session bus: yes, as on a desktop"
                                 : "session bus: none (a desktop has one: run under dbus-run-session); "
                                   "Qt's accessibility bridge tries to start one at each start");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_start_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
