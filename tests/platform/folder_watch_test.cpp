/*
 * Drives a folder watch with real file operations and checks the news it gives, then checks that a
 * wakeup cuts a wait short. The first test writes, renames and removes files in a temporary folder
 * and gathers news after each step, so that one step's news is not taken for the next one's. What
 * it expects of closes and of the folder's own removal depends on what the watch says it can tell.
 * The second test shares one Wakeup between the waits and a waking thread.
 */
#include "platform/folder_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "support/temp_folder.h"

namespace kolvari {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;
namespace fs = std::filesystem;

// What the watch tells within `limit`, gathered until it has been quiet for a moment.
std::vector<FolderNews> NewsWithin(FolderWatch& watch, Wakeup& wakeup, std::chrono::milliseconds limit = 2000ms) {
    std::vector<FolderNews> news;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const std::size_t before = news.size();
        watch.Wait(200ms, wakeup, news);
        // A silent round ends the loop only once something has arrived; until then it keeps
        // waiting up to the limit. The limit is checked between rounds, so the last wait may
        // overrun it by up to 200 ms.
        if (news.size() == before && !news.empty()) {
            break;
        }
    }
    return news;
}

bool Told(const std::vector<FolderNews>& news, FolderNews::Kind kind, const std::string& name) {
    for (const FolderNews& item : news) {
        if (item.kind == kind && item.name == name) {
            return true;
        }
    }
    return false;
}

TEST(FolderWatch, TellsTheNamesWrittenRemovedAndTheFolderGone) {
    TempFolder parent;
    const std::string folder = parent.File("watched");
    EXPECT_EQ(WatchFolder(folder), nullptr);  // no such folder
    fs::create_directory(folder);
    std::unique_ptr<FolderWatch> watch = WatchFolder(folder);
    ASSERT_NE(watch, nullptr);
    Wakeup wakeup;

    testing::WriteBytes(folder + "/Replay_0.dat", "bytes");
    std::vector<FolderNews> news = NewsWithin(*watch, wakeup);
    // Where closes are told, the close is; elsewhere the change.
    EXPECT_TRUE(Told(news, watch->TellsCloses() ? FolderNews::Kind::Written : FolderNews::Kind::Changed,
                     "Replay_0.dat"));

    testing::WriteBytes(folder + "/Replay.tmp", "bytes");
    // Gathers and drops the news of the write, so that the rename is judged by its own.
    NewsWithin(*watch, wakeup);
    fs::rename(folder + "/Replay.tmp", folder + "/Guide.dat");
    news = NewsWithin(*watch, wakeup);
    EXPECT_TRUE(Told(news, FolderNews::Kind::Removed, "Replay.tmp"));
    EXPECT_TRUE(Told(news, watch->TellsCloses() ? FolderNews::Kind::Written : FolderNews::Kind::Changed,
                     "Guide.dat"));

    fs::remove(folder + "/Guide.dat");
    EXPECT_TRUE(Told(NewsWithin(*watch, wakeup), FolderNews::Kind::Removed, "Guide.dat"));

    fs::remove_all(folder);
    news = NewsWithin(*watch, wakeup);
    // Where it is not told, the follower looks for the folder itself.
    EXPECT_EQ(Told(news, FolderNews::Kind::FolderGone, ""), watch->TellsFolderGone());
}

TEST(FolderWatch, AWakeEndsTheWaitAndIsNotLostBeforeIt) {
    TempFolder folder;
    std::unique_ptr<FolderWatch> watch = WatchFolder(folder.Path().string());
    ASSERT_NE(watch, nullptr);
    Wakeup wakeup;
    std::vector<FolderNews> news;
    wakeup.Wake();  // before the wait
    EXPECT_TRUE(watch->Wait(10s, wakeup, news));
    EXPECT_FALSE(watch->Wait(50ms, wakeup, news));  // used up
    // Declared after the wakeup it refers to, so it is joined before the wakeup is destroyed.
    std::jthread waker([&] {
        std::this_thread::sleep_for(100ms);
        wakeup.Wake();
    });
    const auto start = std::chrono::steady_clock::now();
    // With -1 the wait must hold out until the wake about 100 ms later, not return false at once.
    EXPECT_TRUE(watch->Wait(std::chrono::milliseconds(-1), wakeup, news));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(news.empty());
    EXPECT_FALSE(wakeup.Wait(20ms));
}

}  // namespace
}  // namespace kolvari
