/*
 * Runs a folder follower on a background thread against a temporary folder and checks what it
 * reports while files are written, renamed or held, and while the folder itself comes and goes.
 * The follower's callbacks append to lists under a mutex, and the tests poll copies of those lists
 * until an expected entry appears or a time limit passes. A test first waits until the follower
 * says it is watching, or waiting for its folder, because a file counts as existing or as taken
 * depending on when it appears. Every test runs once with notifications and once with polling.
 */
#include "follow/folder_follower.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include "race_builder/league_ride.h"
#include "support/temp_folder.h"

namespace kolvari::follow {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// The tests call this again with the same arguments to get the expected content, so equal
// arguments must give equal bytes. Different ticks are used to tell one run from another.
std::string RaceBytes(std::int32_t ticks, const std::string& racer = "Ann") {
    testing::LeagueRide ride;
    ride.racer = racer;
    ride.displayedTicks = ticks;
    return testing::MakeLeagueRide(ride).Bytes();
}

// Writes as a game does: the header, then the frames in pieces, flushed
// after each, with a pause after each piece (`longPause` after the second).
void WriteLikeTheGame(const std::string& path, const std::string& bytes, int pieces = 4,
                      std::chrono::milliseconds pause = 30ms, std::chrono::milliseconds longPause = 30ms) {
    // Opening with "wb" empties a file of the same name, so a second call replaces the earlier
    // run. A failed ASSERT leaves only this helper, and the calling test goes on.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The input must hold at least this many bytes, because the unsigned subtraction below would
    // wrap for a shorter one.
    const std::size_t header = 40;
    std::fwrite(bytes.data(), 1, header, file);
    std::fflush(file);
    for (int piece = 0; piece < pieces; ++piece) {
        // The pause comes before the piece, so index 2 puts the long one between the second and
        // third pieces. With fewer than three pieces it is never used.
        std::this_thread::sleep_for(piece == 2 ? longPause : pause);
        // Multiplying before dividing makes neighbouring pieces meet and the last one end exactly
        // at the end. With 102 bytes after the header and 4 pieces, the bounds are 0, 25, 51, 76
        // and 102.
        const std::size_t from = header + (bytes.size() - header) * static_cast<std::size_t>(piece) / pieces;
        const std::size_t to = header + (bytes.size() - header) * static_cast<std::size_t>(piece + 1) / pieces;
        std::fwrite(bytes.data() + from, 1, to - from, file);
        std::fflush(file);
    }
    std::fclose(file);
}

// The follower on a thread of its own, and what it told.
class Following {
public:
    Following(std::string folder, bool poll) {
        FollowerEvents events;
        events.existing = [this](const TakenFile& file) { Add(existing_, file); };
        events.taken = [this](const TakenFile& file) { Add(taken_, file); };
        events.watching = [this](bool notifications, bool again) {
            const std::lock_guard lock(mutex_);
            // Gives "notifications" or "polling", with " again" added when the follower says it
            // has resumed, as in "polling again".
            watching_.push_back(std::string(notifications ? "notifications" : "polling") + (again ? " again" : ""));
        };
        events.waitingForFolder = [this](bool wasThere) {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(wasThere);
        };
        // The follower must exist before the thread starts, since the thread's function uses it at
        // once.
        follower_ = std::make_unique<FolderFollower>(std::move(folder), poll, std::move(events));
        thread_ = std::jthread([this] { follower_->Run(wakeup_, [this] { return stop_.load(); }); });
    }
    ~Following() {
        // The flag is set before the wake-up, so that a follower roused by it finds the request to
        // stop. The thread is then joined as the members are destroyed.
        stop_ = true;
        wakeup_.Wake();
    }

    // Waits until `ready` holds of what was told, for up to `limit`.
    bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit = 8000ms) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            // Called without the mutex held, because the conditions use the accessors below, which
            // lock it themselves, and a std::mutex must not be locked twice by one thread.
            if (ready()) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // Holds from the first report on and stays true after the folder has gone, so it can't be used
    // to wait for a second start.
    bool Watching() {
        return WaitFor([this] { return !WatchingSaid().empty(); });
    }

    // Returns a copy, so a test can go through it while the follower's thread adds more. The order
    // is that in which the files were told.
    std::vector<TakenFile> Taken() {
        const std::lock_guard lock(mutex_);
        return taken_;
    }
    std::vector<TakenFile> Existing() {
        const std::lock_guard lock(mutex_);
        return existing_;
    }
    std::vector<std::string> WatchingSaid() {
        const std::lock_guard lock(mutex_);
        return watching_;
    }
    std::vector<bool> WaitingSaid() {
        const std::lock_guard lock(mutex_);
        return waiting_;
    }
    // Spares the repeated waits a copy of every file's bytes.
    std::size_t TakenCount() {
        const std::lock_guard lock(mutex_);
        return taken_.size();
    }

private:
    void Add(std::vector<TakenFile>& into, const TakenFile& file) {
        const std::lock_guard lock(mutex_);
        into.push_back(file);
    }

    // Guards the four lists below, which the follower's thread fills and the test's thread reads.
    std::mutex mutex_;
    std::vector<TakenFile> existing_;
    std::vector<TakenFile> taken_;
    std::vector<std::string> watching_;
    std::vector<bool> waiting_;
    Wakeup wakeup_;
    // Atomic because the test's thread sets it while the follower's thread reads it, both without
    // the mutex.
    std::atomic<bool> stop_ {false};
    std::unique_ptr<FolderFollower> follower_;
    // Declared last and so destroyed first: its destructor joins the thread while everything the
    // callbacks and Run use is still alive.
    std::jthread thread_;
};

// The parameter is true for polling and false for notifications.
class FolderFollowerTest : public ::testing::TestWithParam<bool> {
protected:
    bool Poll() const { return GetParam(); }
    // Long enough for a file to be taken that was going to be.
    static constexpr auto kQuiet = 1800ms;
};

TEST_P(FolderFollowerTest, TheFilesAlreadyThereAreExistingAndTheStartIsSaid) {
    TempFolder folder;
    testing::WriteBytes(folder.File("b.dat"), RaceBytes(400));
    // The extension counts in capitals too. The other names below must not be reported: a wrong
    // extension, a folder named like a race file, and a file inside that folder.
    testing::WriteBytes(folder.File("a.DAT"), RaceBytes(410));
    testing::WriteBytes(folder.File("notes.txt"), "not a race file's name");
    fs::create_directory(folder.Path() / "sub.dat");
    testing::WriteBytes(folder.File("sub.dat/inner.dat"), RaceBytes(420));
    Following following(folder.Path().string(), Poll());
    ASSERT_TRUE(following.Watching());
    std::this_thread::sleep_for(kQuiet);
    const std::vector<TakenFile> existing = following.Existing();
    ASSERT_EQ(existing.size(), 2u);
    // Comes first although it was written second.
    EXPECT_EQ(fs::path(existing[0].path).filename(), "a.DAT");
    EXPECT_EQ(existing[0].read.bytes, RaceBytes(410));
    EXPECT_TRUE(following.Taken().empty());
    EXPECT_EQ(following.WatchingSaid(), std::vector<std::string> {Poll() ? "polling" : "notifications"});
}

TEST_P(FolderFollowerTest, EachRunTakenOnceAndWhole) {
    TempFolder folder;
    Following following(folder.Path().string(), Poll());
    ASSERT_TRUE(following.Watching());
    const std::string slow = RaceBytes(1500);
    const std::string renamed = RaceBytes(1300);
    // A pause longer than the settle time in the middle of the frames.
    WriteLikeTheGame(folder.File("Replay_0.dat"), slow, 4, 30ms, 900ms);
    // The whole file is written under a name that is not followed, so only the rename can make it
    // known.
    WriteLikeTheGame(folder.File("Replay.tmp"), renamed);
    fs::rename(folder.Path() / "Replay.tmp", folder.Path() / "Guide.dat");
    ASSERT_TRUE(following.WaitFor([&] { return following.TakenCount() >= 2; }));
    // Gives a wrong second report of either file time to arrive before the count is checked.
    std::this_thread::sleep_for(kQuiet);
    const std::vector<TakenFile> taken = following.Taken();
    ASSERT_EQ(taken.size(), 2u);
    for (const TakenFile& file : taken) {
        EXPECT_EQ(file.fill, RaceFill::Complete);
        // Files are matched by name, as the order of the two is not fixed.
        EXPECT_EQ(file.read.bytes, fs::path(file.path).filename() == "Guide.dat" ? renamed : slow);
    }
    // The same name written again with new bytes is taken again.
    const std::string again = RaceBytes(1450);
    WriteLikeTheGame(folder.File("Replay_0.dat"), again);
    ASSERT_TRUE(following.WaitFor([&] { return following.TakenCount() >= 3; }));
    EXPECT_EQ(following.Taken()[2].read.bytes, again);
}

TEST_P(FolderFollowerTest, AShortFileIsTakenAsItIsOnceItStopped) {
    TempFolder folder;
    Following following(folder.Path().string(), Poll());
    ASSERT_TRUE(following.Watching());
    const std::string whole = RaceBytes(600);
    const std::string part = whole.substr(0, whole.size() / 2);
    WriteLikeTheGame(folder.File("Replay_0.dat"), part);
    const auto written = Clock::now();
    testing::WriteBytes(folder.File("junk.dat"), "no race file");
    // The junk file is written later but told first, because a file that is no race needs no
    // grace, while half a race might still grow.
    ASSERT_TRUE(following.WaitFor([&] { return following.TakenCount() >= 1; }));
    EXPECT_EQ(following.Taken()[0].fill, RaceFill::NotARace);  // taken at once
    ASSERT_TRUE(following.WaitFor([&] { return following.TakenCount() >= 2; }, 9000ms));
    // Fails if the short file was told before its grace had passed.
    EXPECT_GE(Clock::now() - written, kShortFileGrace);
    const TakenFile shortFile = following.Taken()[1];
    EXPECT_EQ(shortFile.fill, RaceFill::Short);
    EXPECT_EQ(shortFile.read.bytes, part);
}

TEST_P(FolderFollowerTest, AFolderMissingAtTheStartOrGoneIsWaitedFor) {
    TempFolder parent;
    const std::string folder = parent.File("Replays");
    Following following(folder, Poll());
    ASSERT_TRUE(following.WaitFor([&] { return !following.WaitingSaid().empty(); }));
    fs::create_directory(folder);
    ASSERT_TRUE(following.Watching());
    WriteLikeTheGame(folder + "/Replay_0.dat", RaceBytes(500));
    ASSERT_TRUE(following.WaitFor([&] { return following.TakenCount() >= 1; }));
#ifdef _WIN32
    // Wine keeps a watched folder that was deleted until the watch lets go
    // of it, and tells no "delete pending" meanwhile (Windows does).
    if (!Poll() && std::getenv("WINELOADER") != nullptr) {
        GTEST_SKIP() << "a deleted watched folder is not seen under Wine";
    }
#endif
    fs::remove_all(folder);
    ASSERT_TRUE(following.WaitFor([&] { return following.WaitingSaid().size() >= 2; }));
    fs::create_directory(folder);
    // Written without waiting for the new watch, so the file may be there before watching resumes.
    // It must still be told as taken.
    WriteLikeTheGame(folder + "/Replay_0.dat", RaceBytes(520));
    ASSERT_TRUE(following.WaitFor([&] { return following.TakenCount() >= 2; }));
    EXPECT_EQ(following.Taken()[1].read.bytes, RaceBytes(520));
    // The first wait is for a folder that was never there, the second for one that was.
    EXPECT_EQ(following.WaitingSaid(), (std::vector<bool> {false, true}));
    const std::string mode = Poll() ? "polling" : "notifications";
    EXPECT_EQ(following.WatchingSaid(), (std::vector<std::string> {mode, mode + " again"}));
}

#ifdef _WIN32
// The game may hold its file without sharing while it writes: the read is
// refused (a sharing violation) and tried again until the game lets go.
TEST_P(FolderFollowerTest, AFileHeldWithoutSharingIsTakenOnceLetGo) {
    TempFolder folder;
    Following following(folder.Path().string(), Poll());
    ASSERT_TRUE(following.Watching());
    const std::string bytes = RaceBytes(1200);
    // The zero share mode makes other opens fail until the handle is closed.
    HANDLE held = ::CreateFileA(folder.File("Replay_0.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(held, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    const auto start = Clock::now();
    std::this_thread::sleep_for(1500ms);
    // All the bytes are already written, so only the held handle keeps the file from being taken.
    EXPECT_EQ(following.TakenCount(), 0u);
    ::CloseHandle(held);
    ASSERT_TRUE(following.WaitFor([&] { return following.TakenCount() >= 1; }));
    EXPECT_GE(Clock::now() - start, 1500ms);
    std::this_thread::sleep_for(kQuiet);
    ASSERT_EQ(following.Taken().size(), 1u);
    EXPECT_EQ(following.Taken()[0].read.bytes, bytes);
}
#endif

INSTANTIATE_TEST_SUITE_P(NotificationsAndPolling, FolderFollowerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Must agree with Poll(), or the test names would tell the wrong
                             // mode.
                             return info.param ? "Polling" : "Notifications";
                         });

}  // namespace
}  // namespace kolvari::follow
