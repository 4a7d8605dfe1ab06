// The run view's picture builder: a newer task of a picture takes the place
// of one waiting, and a failed build says why.
#include "ui/picture_builder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kolvari {
namespace {

using namespace std::chrono_literals;

// Counts the builder's calls of `finished` and waits for them.
class FinishedCount {
public:
    std::function<void()> Callback() {
        return [this] {
            {
                const std::lock_guard lock(mutex_);
                ++count_;
            }
            changed_.notify_all();
        };
    }
    bool WaitFor(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 30s, [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

// A task of `which` that waits for `gate` (at most 30 s), then gives an
// empty picture of that kind; `started` counts its starts.
PictureTask GatedTask(RunPicture which, std::uint64_t generation, std::shared_future<void> gate,
                      std::atomic<int>& started) {
    PictureTask task;
    task.which = which;
    task.generation = generation;
    task.build = [which, gate, &started] {
        ++started;
        gate.wait_for(30s);
        switch (which) {
        case RunPicture::Graph:
            return BuiltPicture(pictures::SpeedGraph {});
        case RunPicture::Map:
            return BuiltPicture(pictures::RouteMap {});
        case RunPicture::Delta:
            break;
        }
        return BuiltPicture(pictures::DeltaGraph {});
    };
    return task;
}

// A builder whose first task, a graph, is being built and waits for `open`.
class PictureBuilderTest : public ::testing::Test {
protected:
    PictureBuilderTest() {
        builder.Start(GatedTask(RunPicture::Graph, 1, gate, graphs));
        while (graphs == 0) {
            std::this_thread::yield();
        }
    }

    FinishedCount finished;
    std::promise<void> open;
    const std::shared_future<void> gate = open.get_future().share();
    std::atomic<int> graphs = 0;
    std::atomic<int> maps = 0;
    PictureBuilder builder {finished.Callback()};
};

TEST_F(PictureBuilderTest, ANewerTaskOfAPictureTakesThePlaceOfOneWaiting) {
    builder.Start(GatedTask(RunPicture::Map, 1, gate, maps));
    builder.Start(GatedTask(RunPicture::Map, 2, gate, maps));
    EXPECT_TRUE(builder.Building(RunPicture::Graph, 1));
    EXPECT_FALSE(builder.Building(RunPicture::Map, 1));
    EXPECT_TRUE(builder.Building(RunPicture::Map, 2));
    open.set_value();
    ASSERT_TRUE(finished.WaitFor(2));
    const std::vector<FinishedPicture> done = builder.TakeFinished();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].which, RunPicture::Graph);
    EXPECT_EQ(done[1].which, RunPicture::Map);
    EXPECT_EQ(done[1].generation, 2u);
    EXPECT_TRUE(done[1].built.has_value());
    EXPECT_EQ(maps.load(), 1);
    EXPECT_TRUE(builder.TakeFinished().empty());
}

TEST_F(PictureBuilderTest, AFailedBuildSaysWhyAndTheBuilderGoesOn) {
    PictureTask failing;
    failing.which = RunPicture::Delta;
    failing.generation = 4;
    failing.build = []() -> BuiltPicture { throw std::runtime_error("Out of memory"); };
    builder.Start(std::move(failing));
    open.set_value();
    ASSERT_TRUE(finished.WaitFor(2));
    builder.Start(GatedTask(RunPicture::Map, 1, gate, maps));
    ASSERT_TRUE(finished.WaitFor(3));
    const std::vector<FinishedPicture> done = builder.TakeFinished();
    ASSERT_EQ(done.size(), 3u);
    EXPECT_FALSE(done[1].built.has_value());
    EXPECT_EQ(done[1].failure, "Out of memory");
    EXPECT_EQ(done[1].which, RunPicture::Delta);
    EXPECT_EQ(done[1].generation, 4u);
    EXPECT_TRUE(done[2].built.has_value());
}

}  // namespace
}  // namespace kolvari
