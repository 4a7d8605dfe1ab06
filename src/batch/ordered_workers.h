#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/x87_precision.h"

namespace kolvari::batch {

// Runs produce(i) for every i from 0 to count - 1 on `jobs` worker threads
// and hands each result to consume(i, result) on the calling thread in the
// order of i, each as soon as every earlier one has been consumed. Workers
// stay at most `window` items ahead of the consumer, so the results held at
// any time are bounded by the window, not by the count. While the consumer
// waits, idle() is called about every `idleEvery`. An exception thrown by
// produce or consume stops the workers and is thrown on from here. Workers
// that cannot be started leave fewer; when not one can, std::runtime_error
// says so.
template <typename Result>
void RunInOrder(std::size_t count, unsigned jobs, std::size_t window,
                const std::function<Result(std::size_t)>& produce,
                const std::function<void(std::size_t, Result&&)>& consume,
                const std::function<void()>& idle = [] {},
                std::chrono::milliseconds idleEvery = std::chrono::milliseconds(100)) {
    if (count == 0) {
        return;
    }
    jobs = std::max(jobs, 1u);
    window = std::max<std::size_t>(window, jobs);

    std::mutex mutex;
    std::condition_variable_any ready;  // the consumer waits here
    std::condition_variable_any room;   // the workers wait here
    std::vector<std::optional<Result>> slots(window);  // item i in slot i % window
    std::size_t nextToTake = 0;
    std::size_t nextToConsume = 0;
    std::exception_ptr failure;

    const auto work = [&](std::stop_token stop) {
        // The figures need the 64-bit significand in every thread.
        UseExtendedPrecisionInThisThread();
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                if (!room.wait(lock, stop, [&] { return nextToTake >= count || nextToTake < nextToConsume + window; }) ||
                    nextToTake >= count) {
                    return;
                }
                index = nextToTake++;
            }
            std::optional<Result> result;
            try {
                result.emplace(produce(index));
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure) {
                    failure = std::current_exception();
                }
                ready.notify_all();
                return;
            }
            {
                std::lock_guard lock(mutex);
                slots[index % window] = std::move(result);
            }
            ready.notify_all();
        }
    };

    std::vector<std::jthread> workers;
    workers.reserve(jobs);
    const auto stopWorkers = [&] {
        for (std::jthread& worker : workers) {
            worker.request_stop();
        }
        workers.clear();  // joins
    };
    // A thread that cannot be started (a limit on threads or memory) leaves
    // the work to fewer; with none there is no one to do it.
    for (unsigned i = 0; i < jobs && i < count; ++i) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error& error) {
            if (workers.empty()) {
                throw std::runtime_error(std::string("no worker thread could be started (") + error.what() + ")");
            }
            break;
        }
    }

    try {
        while (nextToConsume < count) {
            std::unique_lock lock(mutex);
            std::optional<Result>& slot = slots[nextToConsume % window];
            if (!ready.wait_for(lock, idleEvery, [&] { return slot.has_value() || failure != nullptr; })) {
                lock.unlock();
                idle();
                continue;
            }
            if (failure) {
                std::rethrow_exception(failure);
            }
            Result result = std::move(*slot);
            slot.reset();
            const std::size_t index = nextToConsume++;
            lock.unlock();
            room.notify_all();
            consume(index, std::move(result));
        }
    } catch (...) {
        stopWorkers();
        throw;
    }
    stopWorkers();
}

}  // namespace kolvari::batch
