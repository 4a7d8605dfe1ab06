/*
 * Checks that RunInOrder computes items on worker threads yet hands the results to a consumer by
 * ascending index. The tests observe it from inside the callbacks, which record thread ids, how
 * many items run at once and how far the workers are ahead. What workers change is atomic or
 * locked, while the consumer's own counters are plain, so consumer calls must not overlap.
 */
#include "batch/ordered_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kolvari::batch {
namespace {

using std::chrono::milliseconds;

// Items that take uneven times, so that later ones often finish first.
std::function<std::size_t(std::size_t)> Uneven(std::atomic<int>& running, std::atomic<int>& mostRunning,
                                               std::set<std::thread::id>& threads, std::mutex& mutex) {
    // The function holds references to all four arguments, so they must outlive the run.
    return [&](std::size_t index) {
        {
            // The lock covers the insert alone; held during the sleep, it would make the items run
            // one at a time.
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        const int now = ++running;
        // Raises the maximum without a lock. A failed exchange reloads seen: with now at 3, if
        // another thread stores 4 first, seen becomes 4 and the loop ends.
        for (int seen = mostRunning; now > seen && !mostRunning.compare_exchange_weak(seen, now);) {
        }
        // Items 0 to 5 sleep 0, 1200, 900, 600, 300 and 0 microseconds, so item 5 can overtake
        // item 1.
        std::this_thread::sleep_for(std::chrono::microseconds((index * 7919) % 5 * 300));
        --running;
        return index * index;
    };
}

TEST(RunInOrder, HandsEveryResultOverInOrderFromWorkerThreads) {
    for (const unsigned jobs : {1u, 2u, 4u}) {
        SCOPED_TRACE(jobs);
        std::atomic<int> running = 0;
        std::atomic<int> mostRunning = 0;
        std::set<std::thread::id> threads;
        std::mutex mutex;
        std::vector<std::size_t> consumed;
        RunInOrder<std::size_t>(
            40, jobs, 2 * jobs, Uneven(running, mostRunning, threads, mutex),
            [&](std::size_t index, std::size_t&& result) {
                // Comparing with the count so far catches a gap, a repeat and a swap alike.
                EXPECT_EQ(index, consumed.size());
                EXPECT_EQ(result, index * index);
                consumed.push_back(index);
            });
        EXPECT_EQ(consumed.size(), 40u);
        EXPECT_LE(mostRunning.load(), static_cast<int>(jobs));
        // The calling thread computes no item itself, even with one job.
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    }
}

TEST(RunInOrder, WorkersStayWithinTheWindowOfTheConsumer) {
    std::atomic<std::size_t> taken = 0;
    std::size_t consumed = 0;
    std::size_t mostAhead = 0;
    RunInOrder<int>(
        30, 3, 4,
        [&](std::size_t index) {
            taken = std::max<std::size_t>(taken, index + 1);
            return 0;
        },
        [&](std::size_t, int&&) {
            // A slow consumer: the workers would run ahead if they could.
            std::this_thread::sleep_for(milliseconds(2));
            ++consumed;
            // With item 0 consumed and items 0 to 4 taken, the lead is 5 - 1 = 4, the most that
            // the window allows.
            mostAhead = std::max(mostAhead, taken - consumed);
        });
    EXPECT_EQ(consumed, 30u);
    EXPECT_LE(mostAhead, 4u);
}

TEST(RunInOrder, AFailureStopsTheRunAndIsThrownOn) {
    std::size_t consumed = 0;
    EXPECT_THROW(RunInOrder<int>(
                     1000, 2, 4,
                     [](std::size_t index) {
                         if (index == 5) {
                             throw std::runtime_error("five");
                         }
                         return 0;
                     },
                     [&](std::size_t, int&&) { ++consumed; }),
                 std::runtime_error);
    // Only items 0 to 4 come before the failing one. Fewer is fine too, since the failure may cut
    // off results not yet handed over.
    EXPECT_LE(consumed, 5u);
}

TEST(RunInOrder, TheConsumerIsCalledBackWhileItWaits) {
    // The first item is done only once the consumer has been called back
    // twice while waiting for it (or after a limit no loaded machine needs).
    std::atomic<int> idleCalls = 0;
    std::atomic<int> seenByTheWorker = 0;
    RunInOrder<int>(
        2, 1, 1,
        [&](std::size_t index) {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // The time limit turns a missing callback into a failed check instead of a hang.
            while (index == 0 && idleCalls.load() < 2 && std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(milliseconds(1));
            }
            if (index == 0) {
                seenByTheWorker = idleCalls.load();
            }
            return 0;
        },
        [](std::size_t, int&&) {}, [&] { ++idleCalls; }, milliseconds(5));
    // The worker's own reading counts, as idleCalls could still grow after item 0 is done.
    EXPECT_GE(seenByTheWorker.load(), 2);
}

TEST(RunInOrder, NoItemsNeedNoThreads) {
    bool called = false;
    RunInOrder<int>(0, 4, 8, [&](std::size_t) { called = true; return 0; }, [&](std::size_t, int&&) { called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace kolvari::batch
