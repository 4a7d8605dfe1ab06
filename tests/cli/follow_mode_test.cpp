// kolvari-dat --follow against the game's stand-in (kolvari-game-stand-in),
// as a script runs it: the start lines, each run printed exactly once and
// never a half file, its row checked against the batch mode's row of the
// same bytes, the archive holding each run once with its date, the bests,
// the overlay file, the index mended between two starts, a missing folder,
// polling, an interrupt in the middle of a run and a second follower.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "archive/run_archive.h"
#include "follow/follow_row.h"
#include "follow/run_id.h"
#include "platform/folder_listing.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "text/csv_line.h"

namespace kolvari::cli {
namespace {

using namespace std::chrono_literals;
using testing::ReadBytes;
using testing::TempFolder;
namespace fs = std::filesystem;
using kolvari::JoinPath;

// How the program ends a line of standard error.
#ifdef _WIN32
const std::string kMessageEnd = "\r\n";
#else
const std::string kMessageEnd = "\n";
#endif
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
    explicit Follower(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                      testing::StopReach reach = testing::StopReach::kStoppable)
        : process_(KOLVARI_DAT_BINARY, WithFollow(std::move(arguments)), std::move(environment), reach) {}

    // Waits until `ready` holds of standard output and error, at most `limit`.
    bool WaitFor(const std::function<bool(const std::string& out, const std::string& err)>& ready,
                 std::chrono::milliseconds limit = 30000ms) {
        return process_.WaitFor(ready, limit);
    }
    bool Listening() {
        return WaitFor([](const std::string&, const std::string& err) { return err.find("following") != std::string::npos; });
    }
    bool Lines(std::size_t count, std::chrono::milliseconds limit = 30000ms) {
        return WaitFor([count](const std::string& out, const std::string&) {
            return static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) >= count;
        }, limit);
    }
    std::string Out() { return process_.Out(); }
    std::string Err() { return process_.Err(); }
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
    // Asks it to stop as a user does and waits for the end: the exit status.
    int Stop(testing::StopAsk ask = testing::StopAsk::kTerminate) {
        EXPECT_TRUE(process_.Ask(ask)) << "the stop could not be sent";
        return Wait();
    }
    // Asks it to stop, without waiting: false when the ask could not be sent.
    bool Ask(testing::StopAsk ask) { return process_.Ask(ask); }
    int Wait() {
        const int status = process_.Wait(30000ms);
        EXPECT_NE(status, -1) << "kolvari-dat --follow did not end";
        return status;
    }

private:
    static std::vector<std::string> WithFollow(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--follow");
        return arguments;
    }
    testing::ChildProcess process_;
};

struct Ended {
    int status = -1;
    std::string out;
    std::string err;
};

// A program run to its end, apart from the stops sent to the follower.
Ended Started(const std::string& program, const std::vector<std::string>& arguments) {
    testing::ChildProcess process(program, arguments, {}, testing::StopReach::kApart);
    Ended ended;
    ended.status = process.Wait(60000ms);
    ended.out = process.Out();
    ended.err = process.Err();
    return ended;
}

// The stand-in's steps, run to their end.
void Game(const std::string& folder, const std::vector<std::string>& steps) {
    std::vector<std::string> arguments = {folder};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    const Ended finished = Started(KOLVARI_GAME_STAND_IN, arguments);
    ASSERT_EQ(finished.status, 0) << finished.err;
}

// The batch mode's CSV row of one file.
std::vector<std::string> BatchRow(const std::string& path) {
    const Ended finished = Started(KOLVARI_DAT_BINARY, {"--format", "csv", path});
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
    EXPECT_NE(follower.Err().find("kolvari-dat: following " + folder + " (notifications)" + kMessageEnd), std::string::npos);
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
    EXPECT_EQ(follower.Stop(testing::StopAsk::kTerminate), 0);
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
    EXPECT_EQ(json.Stop(testing::StopAsk::kInterrupt), 0);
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
    EXPECT_EQ(out.rfind("==> " + JoinPath(folder, "Replay_0.dat") + " <==\n", 0), 0u) << out;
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

// A racer's sequence on one track: from the third run on, the track's rules
// judge each run by the archive's runs on the track, and a run they flag is
// no best. The norms come back the same from an index rebuilt from the files.
TEST_F(FollowModeTest, TheTrackRulesJudgeEachRunByTheArchivesRunsOnItsTrack) {
    const struct {
        const char* ride;
        const char* verdict;
        const char* reasons;
        const char* bestBefore;
        const char* newBest;
    } runs[] = {
        {"ride:Replay_0.dat:Ann:0:6000", "ok", "", "", "true"},
        {"ride:Replay_0.dat:Ann:0:6100", "ok", "", "60.00", "false"},
        // Flagged by the track alone: it stays in the track's population.
        {"ride:Replay_0.dat:Ann:0:6000:moved-finish", "review", "off-finish too-fast", "60.00", "false"},
        // Its own break keeps it out of the population, yet the track judges it.
        {"ride:Replay_0.dat:Ann:0:7400:cut-in-the-middle", "review", "distance-break short-route too-fast", "60.00",
         "false"},
        {"ride:Replay_0.dat:Ann:0:5950", "ok", "", "60.00", "true"},
        {"ride:Replay_0.dat:Ann:0:6050", "ok", "", "59.50", "false"},
        {"ride:Replay_0.dat:Ann:0:7400:every-other-frame", "review", "too-fast", "59.50", "false"},
    };
    const std::string index = archive + "/" + std::string(archive::kIndexFileName);
    const auto expectRow = [](const std::vector<std::string>& row, const auto& run) {
        EXPECT_EQ(row[Column("verdict")], run.verdict);
        EXPECT_EQ(row[Column("reasons")], run.reasons);
        EXPECT_EQ(row[Column("best_before_s")], run.bestBefore);
        EXPECT_EQ(row[Column("new_best")], run.newBest);
    };
    {
        Follower follower({"--format", "csv", "-q", "--archive", archive, folder});
        ASSERT_TRUE(follower.Lines(1));
        for (std::size_t i = 0; i < std::size(runs); ++i) {
            SCOPED_TRACE(runs[i].ride);
            Game(folder, {runs[i].ride});
            ASSERT_TRUE(follower.Lines(i + 2));
            expectRow(Fields(follower.OutLines()[i + 1]), runs[i]);
        }
        EXPECT_EQ(follower.Stop(), 0);
    }
    // The index as the version before wrote it: read again from the files,
    // and the next run judged by the same norms.
    testing::WriteBytes(index, "kolvari-archive-index 1\n");
    Follower follower({"--format", "csv", "--archive", archive, folder});
    ASSERT_TRUE(follower.Listening());
    EXPECT_NE(follower.Err().find("the archive's index was out of date: rebuilt from its files (7 read again)"),
              std::string::npos)
        << follower.Err();
    Game(folder, {"ride:Replay_0.dat:Bob:0:7400:every-other-frame"});
    ASSERT_TRUE(follower.Lines(2));
    EXPECT_EQ(follower.Stop(), 0);
    const std::vector<std::string> row = Fields(follower.OutLines()[1]);
    EXPECT_EQ(row[Column("reasons")], "too-fast");
    EXPECT_EQ(row[Column("best_before_s")], "");
    EXPECT_EQ(row[Column("new_best")], "false");
    EXPECT_EQ(KeptFiles(archive).size(), 8u);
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
    // The header is there: the game is in the middle of the run, its long pause ahead.
    const std::string run = folder + "/Replay_0.dat";
    ASSERT_TRUE(follower.WaitFor([&](const std::string&, const std::string&) {
        std::error_code error;
        return fs::file_size(run, error) > 0 && !error;
    }));
    EXPECT_EQ(follower.Stop(testing::StopAsk::kTerminate), 0);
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

#ifdef _WIN32
// Ctrl+Break to the follower's own group, as a launcher that started it in
// one stops it.
TEST_F(FollowModeTest, CtrlBreakToItsGroupEndsItAfterTheRunAtHand) {
    Follower follower({"--format", "csv", "--archive", archive, folder}, {}, testing::StopReach::kApart);
    ASSERT_TRUE(follower.Listening());
    Game(folder, {"ride:Replay_0.dat:Ann:0:6000"});
    ASSERT_TRUE(follower.Lines(2)) << follower.Err();
    if (!follower.Ask(testing::StopAsk::kBreak)) {
        GTEST_SKIP() << "Ctrl+Break cannot be sent here (Wine delivers Ctrl+C only)";
    }
    EXPECT_EQ(follower.Wait(), 0);
    EXPECT_EQ(follower.OutLines().size(), 2u);
    EXPECT_EQ(KeptFiles(archive).size(), 1u);
}
#endif

TEST_F(FollowModeTest, TheDefaultArchiveAndTheOverlayOfTheLastRun) {
    const std::string data = temp.File("data");
#ifdef _WIN32
    const std::vector<std::string> environment = {"LOCALAPPDATA=" + data};
    const std::string runs = JoinPath(JoinPath(data, "Kolvari DAT Analyzer"), "runs");
#else
    const std::vector<std::string> environment = {"LC_ALL=C", "PATH=/usr/bin:/bin", "HOME=" + temp.File("home"),
                                                  "XDG_DATA_HOME=" + data};
    const std::string runs = data + "/kolvari-dat-analyzer/runs/";
#endif
    {
        Follower follower({"-q", "--format", "csv", folder}, environment);
        ASSERT_TRUE(follower.Lines(1));
        Game(folder, {"ride:Replay_0.dat:Ann:0:6000"});
        ASSERT_TRUE(follower.Lines(2));
        EXPECT_EQ(follower.Stop(), 0);
        EXPECT_NE(Fields(follower.OutLines()[1])[Column("archive_file")].find(runs),
                  std::string::npos);
    }
    const std::string overlay = temp.File("overlay.txt");
    Follower follower({"-q", "--overlay", overlay, folder}, environment);
    ASSERT_TRUE(follower.WaitFor([&](const std::string&, const std::string&) { return fs::exists(overlay); }));
    EXPECT_EQ(follower.Stop(), 0);
    const std::string text = ReadBytes(overlay);
    EXPECT_EQ(text.substr(text.find('\n') + 1), "Time: 60.00\nGap: new best\n");
}

TEST_F(FollowModeTest, AFileHeldOpenWithoutSharingIsReadOnceItIsLetGo) {
    Follower follower({"--format", "csv", "--archive", archive, folder});
    ASSERT_TRUE(follower.Listening());
    Game(folder, {"ride:Replay_0.dat:Ann:0:6000", "hold:Replay_0.dat:1000", "ride:Replay_1.dat:Ann:0:5900:chunks",
                  "hold:Replay_1.dat:1000"});
    ASSERT_TRUE(follower.Lines(3)) << follower.Out() << follower.Err();
    EXPECT_EQ(follower.Stop(), 0);
    const std::vector<std::string> lines = follower.OutLines();
    ASSERT_EQ(lines.size(), 3u) << follower.Out();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> row = Fields(lines[i]);
        ASSERT_EQ(row[Column("status")], "ok") << lines[i] << follower.Err();
        const std::vector<std::string> batch = BatchRow(row[Column("archive_file")]);
        for (std::size_t c = 1; c < batch.size(); ++c) {
            EXPECT_EQ(row[c], batch[c]) << follow::FollowTableColumns()[c] << " of " << lines[i];
        }
    }
    EXPECT_EQ(Fields(lines[2])[Column("new_best")], "true");
    EXPECT_EQ(KeptFiles(archive).size(), 2u);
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
        const Ended finished = Started(KOLVARI_DAT_BINARY, test.arguments);
        EXPECT_EQ(finished.status, 2) << test.message;
        EXPECT_NE(finished.err.find(test.message), std::string::npos) << finished.err;
    }
}

}  // namespace
}  // namespace kolvari::cli
