// kolvari-dat --follow against the game's stand-in (kolvari-game-stand-in),
// as a script runs it: the start lines, each run printed exactly once and
// never a half file, its row checked against the batch mode's row of the
// same bytes, the archive holding each run once with its date, the bests,
// the overlay file, the index mended between two starts, a missing folder,
// polling, an interrupt in the middle of a run and a second follower.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "archive/run_archive.h"
#include "follow/follow_row.h"
#include "follow/run_id.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "text/csv_line.h"

namespace kolvari::cli {
namespace {

using namespace std::chrono_literals;
using testing::ReadBytes;
using testing::TempFolder;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One field per column of a CSV line whose fields hold no comma or quote
// (the stand-in's names have none).
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

std::size_t Column(std::string_view name) {
    const auto& columns = follow::FollowTableColumns();
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
}

// kolvari-dat --follow running beside the test, its two streams read as they come.
class Follower {
public:
    explicit Follower(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
        std::vector<std::string> storage = {KOLVARI_DAT_BINARY, "--follow"};
        storage.insert(storage.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : storage) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        if (environment.empty()) {
            environment = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
        }
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        int out[2];
        int err[2];
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        reader_ = std::jthread([this, outFd = out[0], errFd = err[0]] { Read(outFd, errFd); });
    }
    Follower(const Follower&) = delete;
    Follower& operator=(const Follower&) = delete;
    ~Follower() {
        if (pid_ > 0 && status_ == kRunning) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Waits until `ready` holds of standard output and error, at most `limit`.
    bool WaitFor(const std::function<bool(const std::string& out, const std::string& err)>& ready,
                 std::chrono::milliseconds limit = 15000ms) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            {
                const std::lock_guard lock(mutex_);
                if (ready(out_, err_)) {
                    return true;
                }
                if (closed_) {
                    return false;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    bool Listening() {
        return WaitFor([](const std::string&, const std::string& err) { return err.find("following") != std::string::npos; });
    }
    bool Lines(std::size_t count, std::chrono::milliseconds limit = 15000ms) {
        return WaitFor([count](const std::string& out, const std::string&) {
            return static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) >= count;
        }, limit);
    }
    std::string Out() {
        const std::lock_guard lock(mutex_);
        return out_;
    }
    std::string Err() {
        const std::lock_guard lock(mutex_);
        return err_;
    }
    // The lines of standard output without their line ends.
    std::vector<std::string> OutLines() {
        std::vector<std::string> lines;
        std::string line;
        for (const char c : Out()) {
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                lines.push_back(line);
                line.clear();
            } else {
                line.push_back(c);
            }
        }
        return lines;
    }
    // Sends `signal` and waits for the end: the exit status, or 128 + the signal that ended it.
    int Stop(int signal = SIGTERM) {
        ::kill(pid_, signal);
        return Wait();
    }
    int Wait() {
        int status = 0;
        const auto end = Clock::now() + 20s;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                ADD_FAILURE() << "kolvari-dat --follow did not end";
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        reader_ = std::jthread();
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

private:
    static constexpr int kRunning = -1;

    void Read(int outFd, int errFd) {
        bool outOpen = true;
        bool errOpen = true;
        while (outOpen || errOpen) {
            pollfd fds[2] = {{outOpen ? outFd : -1, POLLIN, 0}, {errOpen ? errFd : -1, POLLIN, 0}};
            ::poll(fds, 2, 100);
            char buffer[65536];
            for (int i = 0; i < 2; ++i) {
                if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) {
                    continue;
                }
                const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
                const std::lock_guard lock(mutex_);
                if (got > 0) {
                    (i == 0 ? out_ : err_).append(buffer, static_cast<std::size_t>(got));
                } else {
                    (i == 0 ? outOpen : errOpen) = false;
                }
            }
        }
        ::close(outFd);
        ::close(errFd);
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }

    pid_t pid_ = -1;
    int status_ = kRunning;
    std::mutex mutex_;
    std::string out_;
    std::string err_;
    bool closed_ = false;
    std::jthread reader_;
};

testing::Finished Started(const std::string& program, std::vector<std::string> arguments) {
    testing::Run run;
    run.arguments = std::move(arguments);
    return testing::RunProgram(program, run);
}

// The stand-in's steps, run to their end.
void Game(const std::string& folder, const std::vector<std::string>& steps) {
    std::vector<std::string> arguments = {folder};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    const testing::Finished finished = Started(KOLVARI_GAME_STAND_IN, arguments);
    ASSERT_EQ(finished.status, 0) << finished.err;
}

// The batch mode's CSV row of one file.
std::vector<std::string> BatchRow(const std::string& path) {
    const testing::Finished finished = Started(KOLVARI_DAT_BINARY, {"--format", "csv", path});
    const std::string text = finished.out;
    const std::size_t second = text.find("\r\n") + 2;
    return Fields(text.substr(second, text.find("\r\n", second) - second));
}

std::vector<fs::path> KeptFiles(const std::string& archive) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(archive)) {
        if (entry.path().extension() == ".dat") {
            files.push_back(entry.path());
        }
    }
    return files;
}

class FollowModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = temp.File("Replays");
        archive = temp.File("runs");
        fs::create_directory(folder);
    }
    TempFolder temp;
    std::string folder;
    std::string archive;
};

TEST_F(FollowModeTest, EachRunPrintedOnceWithTheBatchModesFiguresAndKeptOnce) {
    Game(folder, {"ride:Guide.dat:Ann:0:6100"});  // there before: kept, not printed
    Follower follower({"--format", "csv", "--archive", archive, "--overlay", temp.File("overlay.txt"), folder});
    ASSERT_TRUE(follower.Listening()) << follower.Err();
    EXPECT_NE(follower.Err().find("kolvari-dat: " + folder + ": 1 race file already there, 1 new run kept in "),
              std::string::npos) << follower.Err();
    EXPECT_NE(follower.Err().find("kolvari-dat: following " + folder + " (notifications)\n"), std::string::npos);
    ASSERT_TRUE(follower.Lines(1));
    EXPECT_EQ(follower.Out(), CsvHeaderLine(follow::FollowTableColumns()));

    Game(folder, {
        "ride:Replay_0.dat:Ann:0:6000:slow",          // a pause longer than the settle time
        "ride:Replay.tmp:Ann:0:5900",                 // a temporary name renamed onto a .dat name
        "rename:Replay.tmp:Replay_1.dat",
        "ride:Replay_2.dat:Bob:1:6300",               // several in quick succession
        "ride:Replay_3.dat:Ann:0:6200:break",
        "ride:Replay_4.dat:Ann:1:6400:chunks",
        "touch:Replay_2.dat",                         // the same bytes again: not a new run
        "copy:Replay_2.dat:Copy.dat",
        "sleep:300",                                  // the game's next run comes later
        "delete:Replay_1.dat", "copy:Replay_2.dat:Replay_1.dat",  // deleted and made again
        "garbage:junk.dat:100",                       // no race file: a failed row, not kept
        "ride:Replay_0.dat:Ann:0:5950",               // the same name rewritten with new bytes
    });
    ASSERT_TRUE(follower.Lines(8)) << follower.Out() << follower.Err();
    std::this_thread::sleep_for(2s);  // nothing more comes
    EXPECT_EQ(follower.Stop(SIGTERM), 0);
    const std::vector<std::string> lines = follower.OutLines();
    ASSERT_EQ(lines.size(), 8u) << follower.Out();

    std::set<std::string> ids;
    std::map<std::string, std::vector<std::string>> byTime;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> row = Fields(lines[i]);
        ASSERT_EQ(row.size(), follow::FollowTableColumns().size()) << lines[i];
        EXPECT_TRUE(ids.insert(row[Column("run_id")]).second) << "printed twice: " << lines[i];
        if (row[Column("status")] != "ok") {
            EXPECT_EQ(row[Column("verdict")], "failed");
            EXPECT_EQ(row[Column("reasons")], "wrong-file");
            EXPECT_EQ(row[Column("archive_file")], "");
            continue;
        }
        // The kept copy is the run byte for byte, dated as it was: the batch
        // mode reads the same figures from it.
        const std::string kept = row[Column("archive_file")];
        ASSERT_TRUE(fs::exists(kept)) << lines[i];
        EXPECT_EQ(follow::RunIdOf(ReadBytes(kept)), row[Column("run_id")]);
        const std::vector<std::string> batch = BatchRow(kept);
        for (std::size_t c = 1; c < batch.size(); ++c) {
            EXPECT_EQ(row[c], batch[c]) << follow::FollowTableColumns()[c] << " of " << lines[i];
        }
        byTime[row[Column("displayed_time_s")]] = row;
    }
    ASSERT_EQ(byTime.size(), 6u);
    const auto standing = [&](const char* time) {
        const std::vector<std::string>& row = byTime[time];
        return row[Column("verdict")] + " " + row[Column("best_before_s")] + " " + row[Column("gap_s")] + " " +
               row[Column("new_best")];
    };
    EXPECT_EQ(standing("60.00"), "ok 61.00 -1.00 true");   // faster than the run there before
    EXPECT_EQ(standing("59.00"), "ok 60.00 -1.00 true");
    EXPECT_EQ(standing("63.00"), "ok   true");              // another racer
    EXPECT_EQ(standing("62.00"), "review 59.00 3.00 false");
    EXPECT_EQ(standing("64.00"), "ok   true");              // another track
    EXPECT_EQ(standing("59.50"), "ok 59.00 0.50 false");
    EXPECT_EQ(KeptFiles(archive).size(), 7u);  // the one there before and six new runs
    EXPECT_EQ(ReadBytes(temp.File("overlay.txt")).substr(0, 7), "Track: ");
}

TEST_F(FollowModeTest, JsonAndReportAsTheBatchModeWritesThem) {
    Follower json({"--format", "json", "--no-archive", folder});
    ASSERT_TRUE(json.Listening());
    Game(folder, {"ride:Replay_0.dat:Ann:0:6000"});
    ASSERT_TRUE(json.Lines(1)) << json.Err();
    Game(folder, {"ride:Replay_0.dat:Ann:0:6100"});
    ASSERT_TRUE(json.Lines(2)) << json.Err();
    EXPECT_EQ(json.Stop(SIGINT), 0);
    const std::vector<std::string> lines = json.OutLines();
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    const nlohmann::json second = nlohmann::json::parse(lines[1]);
    EXPECT_TRUE(first["best_before_s"].is_null());
    EXPECT_TRUE(first["gap_s"].is_null());
    EXPECT_EQ(first["new_best"], true);
    EXPECT_TRUE(first["archive_file"].is_null());  // --no-archive
    EXPECT_TRUE(first["reasons"].is_null());
    EXPECT_EQ(second["best_before_s"], 60.0);
    EXPECT_EQ(second["gap_s"], 1.0);
    EXPECT_EQ(second["new_best"], false);
    EXPECT_EQ(second["verdict"], "ok");

    Follower report({"--no-archive", folder});
    ASSERT_TRUE(report.Listening());
    Game(folder, {"ride:Replay_0.dat:Ann:0:5900", "garbage:junk.dat:10"});
    ASSERT_TRUE(report.WaitFor([](const std::string& out, const std::string& err) {
        return out.find("New best") != std::string::npos && err.find("junk.dat") != std::string::npos;
    })) << report.Out() << report.Err();
    EXPECT_EQ(report.Stop(), 0);
    const std::string out = report.Out();
    EXPECT_EQ(out.rfind("==> " + folder + "/Replay_0.dat <==\n", 0), 0u) << out;
    // Nothing kept: the bests are of this session, the run found there at its start included.
    EXPECT_NE(out.find("\nNew best of Ann on Track 70: 59.00 (was 61.00, -2.00)\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("==>", 1), std::string::npos) << out;  // the garbage is a message, not a report
}

TEST_F(FollowModeTest, PollingAndAFolderMissingAtTheStart) {
    const std::string later = temp.File("not yet");
    Follower follower({"--poll", "--format", "csv", "--archive", archive, later});
    ASSERT_TRUE(follower.WaitFor([](const std::string&, const std::string& err) {
        return err.find("no such folder yet; waiting for it") != std::string::npos;
    }));
    fs::create_directory(later);
    ASSERT_TRUE(follower.Listening());
    EXPECT_NE(follower.Err().find("following " + later + " (polling)"), std::string::npos);
    Game(later, {"ride:Replay_0.dat:Ann:0:6000:slow", "ride:Replay_1.dat:Ann:0:6000:short"});
    const auto written = Clock::now();
    ASSERT_TRUE(follower.Lines(3, 20000ms)) << follower.Out() << follower.Err();
    EXPECT_GE(Clock::now() - written, 5s);  // the short file waited for the rest of it
    EXPECT_EQ(follower.Stop(), 0);
    const std::vector<std::string> lines = follower.OutLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Fields(lines[1])[Column("displayed_time_s")], "60.00");
    EXPECT_EQ(Fields(lines[1])[Column("frames")], BatchRow(Fields(lines[1])[Column("archive_file")])[Column("frames")]);
    EXPECT_EQ(Fields(lines[2])[Column("verdict")], "review");
    EXPECT_EQ(Fields(lines[2])[Column("reasons")], "no-finish");
}

TEST_F(FollowModeTest, TheIndexDeletedOrDamagedBetweenTwoStartsIsRebuilt) {
    const std::string index = archive + "/" + std::string(archive::kIndexFileName);
    {
        Follower follower({"--format", "csv", "-q", "--archive", archive, folder});
        ASSERT_TRUE(follower.Lines(1));  // the header: it listens
        // One name rewritten: each run is read before the game rewrites it.
        Game(folder, {"ride:Replay_0.dat:Ann:0:6000"});
        ASSERT_TRUE(follower.Lines(2));
        Game(folder, {"ride:Replay_0.dat:Ann:0:5800"});
        ASSERT_TRUE(follower.Lines(3));
        EXPECT_EQ(follower.Stop(), 0);
        EXPECT_EQ(follower.Err(), "");  // -q: no start lines
    }
    const struct {
        const char* what;
        std::function<void()> harm;
        const char* said;
        const char* ride;
    } starts[] = {
        {"deleted", [&] { fs::remove(index); }, "the archive's index was missing: rebuilt",
         "ride:Replay_0.dat:Ann:0:5900"},
        {"damaged", [&] { testing::WriteBytes(index, ReadBytes(index).substr(0, 60)); },
         "the archive's index was damaged: rebuilt", "ride:Replay_0.dat:Ann:0:5910"},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        start.harm();
        Follower follower({"--format", "csv", "--archive", archive, folder});
        ASSERT_TRUE(follower.Listening());
        EXPECT_NE(follower.Err().find(start.said), std::string::npos) << follower.Err();
        Game(folder, {start.ride});
        ASSERT_TRUE(follower.Lines(2));
        EXPECT_EQ(follower.Stop(), 0);
        const std::vector<std::string> row = Fields(follower.OutLines()[1]);
        EXPECT_EQ(row[Column("best_before_s")], "58.00");  // the best survived
        EXPECT_EQ(row[Column("new_best")], "false");
    }
    EXPECT_EQ(KeptFiles(archive).size(), 4u);
}

TEST_F(FollowModeTest, ASecondFollowerOnTheSameArchiveIsRefused) {
    Follower first({"--archive", archive, folder});
    ASSERT_TRUE(first.Listening());
    Follower second({"--archive", archive, temp.Path().string()});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Err().find("another kolvari-dat --follow keeps its runs there"), std::string::npos)
        << second.Err();
    EXPECT_EQ(first.Stop(), 0);
}

TEST_F(FollowModeTest, AnInterruptInTheMiddleOfARunLeavesNothingHalfWritten) {
    const std::string overlay = temp.File("overlay.txt");
    Follower follower({"--format", "csv", "--archive", archive, "--overlay", overlay, folder});
    ASSERT_TRUE(follower.Listening());
    EXPECT_EQ(ReadBytes(overlay), "Waiting for a run\n");
    std::jthread game([&] { Game(folder, {"ride:Replay_0.dat:Ann:0:6000:slow"}); });
    std::this_thread::sleep_for(400ms);  // inside the long pause
    EXPECT_EQ(follower.Stop(SIGTERM), 0);
    game = std::jthread();
    EXPECT_EQ(follower.OutLines().size(), 1u);  // the header, no half run
    for (const auto& entry : fs::directory_iterator(archive)) {
        EXPECT_EQ(entry.path().extension() == ".dat" || entry.path().extension() == ".tmp", false) << entry.path();
    }
    EXPECT_EQ(ReadBytes(overlay), "Waiting for a run\n");
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST_F(FollowModeTest, TheDefaultArchiveAndTheOverlayOfTheLastRun) {
    const std::string data = temp.File("data");
    const std::vector<std::string> environment = {"LC_ALL=C", "PATH=/usr/bin:/bin", "HOME=" + temp.File("home"),
                                                  "XDG_DATA_HOME=" + data};
    {
        Follower follower({"-q", "--format", "csv", folder}, environment);
        ASSERT_TRUE(follower.Lines(1));
        Game(folder, {"ride:Replay_0.dat:Ann:0:6000"});
        ASSERT_TRUE(follower.Lines(2));
        EXPECT_EQ(follower.Stop(), 0);
        EXPECT_NE(Fields(follower.OutLines()[1])[Column("archive_file")].find(data + "/kolvari-dat-analyzer/runs/"),
                  std::string::npos);
    }
    const std::string overlay = temp.File("overlay.txt");
    Follower follower({"-q", "--overlay", overlay, folder}, environment);
    ASSERT_TRUE(follower.WaitFor([&](const std::string&, const std::string&) { return fs::exists(overlay); }));
    EXPECT_EQ(follower.Stop(), 0);
    const std::string text = ReadBytes(overlay);
    EXPECT_EQ(text.substr(text.find('\n') + 1), "Time: 60.00\nGap: new best\n");
}

TEST(FollowModeCommandLine, BadCallsAreUsageErrors) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--follow"}, "no race file given"},
        {{"--follow", "a", "b"}, "--follow takes one folder"},
        {{"--follow", "--format", "html", "a"}, "--follow writes report, csv or json"},
        {{"--follow", "--archive", "x", "--no-archive", "a"}, "--archive and --no-archive"},
        {{"--follow", "--compare", "a"}, "--follow and --compare"},
        {{"--follow", "-o", "out.csv", "a"}, "--follow prints"},
        {{"--overlay", "o.txt", "a.dat"}, "go with --follow"},
        {{"--poll", "a.dat"}, "go with --follow"},
        {{"--no-archive", "a.dat"}, "go with --follow"},
    };
    for (const auto& test : cases) {
        const testing::Finished finished = Started(KOLVARI_DAT_BINARY, test.arguments);
        EXPECT_EQ(finished.status, 2) << test.message;
        EXPECT_NE(finished.err.find(test.message), std::string::npos) << finished.err;
    }
}

}  // namespace
}  // namespace kolvari::cli

#endif
