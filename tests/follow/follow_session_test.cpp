/*
 * Runs follow sessions against real temporary folders and checks what they report through their
 * callbacks, what they write to the overlay file and how they end. A helper class runs one session
 * on a thread of its own, collects messages and judged runs under a mutex, and lets a test poll
 * for a state instead of sleeping a fixed time. Each test waits first and reads the results
 * afterwards, and the end value is handed out only once the thread is joined.
 */
#include "follow/follow_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "race_builder/league_ride.h"
#include "support/temp_folder.h"

namespace kolvari::follow {
namespace {

using namespace std::chrono_literals;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Ticks are hundredths of a second: 6100 shows as 61.00 in the overlay.
std::string Ride(std::int32_t ticks) {
    testing::LeagueRide ride;
    ride.racer = "Ann";
    ride.displayedTicks = ticks;
    return testing::MakeLeagueRide(ride).Bytes();
}

// A session on a thread of its own, and what it told.
class Session {
public:
    explicit Session(FollowSettings settings) {
        // The callbacks capture this, so the object must stay in place until the thread is joined.
        SessionEvents events;
        events.message = [this](const std::string& text) { Add(messages_, text); };
        events.startTaken = [this](std::size_t kept, std::size_t there) {
            Add(messages_, "start " + std::to_string(kept) + " of " + std::to_string(there));
        };
        events.watching = [this](bool, bool) { watching_ = true; };
        events.run = [this](const JudgedRun& run) {
            const std::lock_guard lock(mutex_);
            runs_.push_back(run);
            return true;
        };
        // Started last, when the callbacks are set. Settings and events are copied into the lambda
        // because both are gone from the constructor's stack while the thread still runs.
        thread_ = std::jthread([this, settings, events] {
            end_ = RunFollowSession(settings, events, wakeup_, [this] { return stop_.load(); });
            // Set after end_, so whoever sees Ended() knows that the session returned by itself or
            // was stopped, and that its result is written.
            ended_ = true;
        });
    }
    ~Session() { Stop(); }

    template <typename Ready>
    bool WaitFor(Ready ready) {
        // At most 1000 sleeps of 10 ms, so a condition that never comes fails after some ten
        // seconds. The last call below catches one that came true during the final sleep.
        for (int i = 0; i < 1000 && !ready(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return ready();
    }
    SessionEnd Stop() {
        // The flag goes up before the wake, so a session that wakes finds it set.
        stop_ = true;
        wakeup_.Wake();
        // Assigning an empty jthread joins the old one, which makes the plain read of end_ below
        // sound. A second call, as from the destructor, has nothing left to join and returns the
        // same end.
        thread_ = std::jthread();
        return end_;
    }
    bool Watching() const { return watching_; }
    bool Ended() const { return ended_; }
    std::vector<JudgedRun> Runs() {
        const std::lock_guard lock(mutex_);
        return runs_;
    }
    std::vector<std::string> Messages() {
        const std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    void Add(std::vector<std::string>& into, const std::string& text) {
        const std::lock_guard lock(mutex_);
        into.push_back(text);
    }

    std::mutex mutex_;
    std::vector<JudgedRun> runs_;
    std::vector<std::string> messages_;
    std::atomic<bool> watching_ {false};
    std::atomic<bool> ended_ {false};
    std::atomic<bool> stop_ {false};
    SessionEnd end_ = SessionEnd::Stopped;
    Wakeup wakeup_;
    // Last member, so all that the thread uses is built before it and destroyed after it.
    std::jthread thread_;
};

TEST(FollowSession, KeepsJudgesAndWritesTheOverlay) {
    TempFolder temp;
    const std::string folder = temp.File("Replays");
    fs::create_directory(folder);
    WriteBytes(folder + "/Guide.dat", Ride(6100));
    FollowSettings settings;
    settings.folder = folder;
    settings.archiveFolder = temp.File("runs");
    settings.overlayPath = temp.File("overlay.txt");
    {
        Session session(settings);
        // The new replay may be written only after this wait; earlier it could be counted among
        // the files there at the start.
        ASSERT_TRUE(session.WaitFor([&] { return session.Watching(); }));
        EXPECT_EQ(session.Messages(), std::vector<std::string> {"start 1 of 1"});
        EXPECT_EQ(ReadBytes(settings.overlayPath), "Waiting for a run\n");  // the run there was kept quietly
        WriteBytes(folder + "/Replay_0.dat", Ride(6000));
        ASSERT_TRUE(session.WaitFor([&] { return session.Runs().size() == 1; }));
        const JudgedRun run = session.Runs()[0];
        EXPECT_EQ(run.bestBefore, 6100);
        EXPECT_TRUE(run.newBest);
        EXPECT_EQ(ReadBytes(run.archiveFile), Ride(6000));
        // The first line names the track and is cut off. Best is the time to beat before this run,
        // 61.00, not the run's own 60.00.
        EXPECT_EQ(ReadBytes(settings.overlayPath).substr(ReadBytes(settings.overlayPath).find('\n') + 1),
                  "Time: 60.00\nBest: 61.00\nGap: new best\n");

        // A second session on the same archive is refused at once.
        Session second(settings);
        ASSERT_TRUE(second.WaitFor([&] { return second.Ended(); }));
        EXPECT_EQ(second.Stop(), SessionEnd::ArchiveLocked);
        EXPECT_EQ(session.Stop(), SessionEnd::Stopped);
    }
    // The next session starts with the last run's lines.
    Session again(settings);
    ASSERT_TRUE(again.WaitFor([&] { return again.Watching(); }));
    // Guide.dat and Replay_0.dat are both in the archive already, so none of the two is kept anew.
    EXPECT_EQ(again.Messages(), std::vector<std::string> {"start 0 of 2"});
    EXPECT_EQ(ReadBytes(settings.overlayPath).substr(ReadBytes(settings.overlayPath).find('\n') + 1),
              "Time: 60.00\nBest: 61.00\nGap: new best\n");
}

TEST(FollowSession, SaysWhatItCannotUse) {
    TempFolder temp;
    WriteBytes(temp.File("a file"), "x");
    const struct {
        const char* what;
        std::string folder;
        std::string archive;
        SessionEnd end;
    } cases[] = {
        {"the folder is a file", temp.File("a file"), temp.File("runs"), SessionEnd::FolderUnusable},
        {"the archive is under a file", temp.Path().string(), temp.File("a file/runs"), SessionEnd::CannotArchive},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        FollowSettings settings;
        settings.folder = test.folder;
        settings.archiveFolder = test.archive;
        Session session(settings);
        // Waiting for the end before Stop() shows that the session gave up by itself; a stop
        // request would otherwise be a possible cause.
        ASSERT_TRUE(session.WaitFor([&] { return session.Ended(); }));
        EXPECT_EQ(session.Stop(), test.end);
        ASSERT_EQ(session.Messages().size(), 1u);
    }
}

}  // namespace
}  // namespace kolvari::follow
