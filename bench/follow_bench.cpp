// kolvari-dat --follow as a player's session has it, the program started
// with posix_spawn and watched from outside: the time from the writer's close
// of a race file to its row on standard output (notifications and polling),
// the CPU an idle folder costs, and the resident memory after many runs in a
// row against that after the first hundred.
// Usage: follow_bench [--runs N] [--idle-seconds S] [--memory-runs M] [--ticks T] [--folder DIR]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "race_builder/league_ride.h"
#include "spawned_program.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The follower, its standard output a pipe read here.
class Follower {
public:
    Follower(const std::string& folder, const std::string& archive, bool poll) {
        std::vector<std::string> words = {KOLVARI_DAT, "--follow", "--format", "csv", "-q", "--archive", archive};
        if (poll) {
            words.push_back("--poll");
        }
        words.push_back(folder);
        std::vector<char*> argv = kolvari::bench::ArgvOf(words);
        int out[2];
        if (::pipe(out) != 0) {
            std::exit(1);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", argv[0]);
            std::exit(1);
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        fd_ = out[0];
        NextLine();  // the header: it listens
    }
    ~Follower() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ::close(fd_);
    }
    // Blocks until the next whole line arrives.
    void NextLine() {
        for (;;) {
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                pending_.erase(0, end + 1);
                return;
            }
            char buffer[65536];
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) {
                std::fprintf(stderr, "follow_bench: the follower ended\n");
                std::exit(1);
            }
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = 0;
    int fd_ = -1;
    std::string pending_;
};

std::string RaceBytes(int n, int ticks) {
    kolvari::testing::LeagueRide ride;
    ride.racer = "Racer";
    ride.displayedTicks = ticks + n % 500;
    std::string bytes = kolvari::testing::MakeLeagueRide(ride).Bytes();
    for (int i = 0; i < 4; ++i) {  // every run its own bytes: n in the unused first word
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Writes the file as the game does and returns the moment of its close.
Clock::time_point Write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return Clock::now();
}

// Nanoseconds of CPU the process's main thread has had.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    stat >> nanoseconds;
    return nanoseconds / 1e9;
}

double ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024;
        }
    }
    return 0;
}

void Latency(const fs::path& root, bool poll, int runs, int ticks) {
    const fs::path folder = root / (poll ? "polled" : "notified");
    fs::create_directories(folder);
    Follower follower(folder.string(), (root / "runs").string(), poll);
    std::vector<double> delays;
    for (int i = 0; i < runs; ++i) {
        const std::string bytes = RaceBytes(i + (poll ? 100000 : 0), ticks);
        // Not in step with the polling: a run ends whenever the player finishes.
        ::usleep(static_cast<useconds_t>(137000 * (i % 7)));
        const Clock::time_point closed = Write((folder / "Replay_0.dat").string(), bytes);
        follower.NextLine();
        delays.push_back(std::chrono::duration<double>(Clock::now() - closed).count());
    }
    std::printf("close to row, %s: median %.1f ms, least %.1f ms, most %.1f ms over %d runs\n",
                poll ? "polling" : "notifications", kolvari::bench::Median(delays) * 1000,
                kolvari::bench::Least(delays) * 1000, *std::max_element(delays.begin(), delays.end()) * 1000, runs);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    int idleSeconds = 60;
    int memoryRuns = 10000;
    int ticks = 6000;
    fs::path root = fs::temp_directory_path();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--runs") {
            runs = value;
        } else if (option == "--idle-seconds") {
            idleSeconds = value;
        } else if (option == "--memory-runs") {
            memoryRuns = value;
        } else if (option == "--ticks") {
            ticks = value;
        } else if (option == "--folder") {
            root = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: follow_bench [--runs N] [--idle-seconds S] [--memory-runs M] [--ticks T] "
                                 "[--folder DIR]\n");
            return 2;
        }
    }
    root /= "kolvari-follow-bench";
    fs::remove_all(root);
    fs::create_directories(root);

    Latency(root, false, runs, ticks);
    Latency(root, true, runs, ticks);

    {
        fs::create_directories(root / "idle");
        Follower follower((root / "idle").string(), (root / "idle-runs").string(), false);
        const double before = CpuSeconds(follower.Pid());
        ::sleep(static_cast<unsigned>(idleSeconds));
        const double after = CpuSeconds(follower.Pid());
        std::printf("idle folder followed for %d s (notifications): %.3f ms of CPU\n", idleSeconds,
                    (after - before) * 1000);
    }
    {
        const fs::path folder = root / "many";
        fs::create_directories(folder);
        Follower follower(folder.string(), (root / "many-runs").string(), false);
        double atHundred = 0;
        const auto start = Clock::now();
        for (int i = 0; i < memoryRuns; ++i) {
            Write((folder / "Replay_0.dat").string(), RaceBytes(i, 2000));
            follower.NextLine();
            if (i + 1 == std::min(100, memoryRuns)) {
                atHundred = ResidentMegabytes(follower.Pid());
            }
        }
        const double atEnd = ResidentMegabytes(follower.Pid());
        std::printf("%d runs in a row (%.1f s): resident %.1f MB after 100, %.1f MB at the end (+%.1f MB)\n",
                    memoryRuns, std::chrono::duration<double>(Clock::now() - start).count(), atHundred, atEnd,
                    atEnd - atHundred);
    }
    fs::remove_all(root);
    return 0;
}
