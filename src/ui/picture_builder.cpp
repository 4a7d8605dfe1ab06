/*
 * Builds pictures on one worker thread so that the caller of Start need not wait. Start puts a
 * task in its picture's slot, Work takes it out, builds and draws it unlocked, and queues the
 * result for TakeFinished. A newer task replaces one still waiting but does not stop one being
 * built, so results carry their generation. The mutex guards the slots, building_, done_ and
 * stopping_.
 */
#include "ui/picture_builder.h"

#include <exception>
#include <variant>
#include <utility>

namespace kolvari {

// The thread may run at once, so the members Work uses must be declared before worker_.
PictureBuilder::PictureBuilder(std::function<void()> finished, Draw draw)
    : finished_(std::move(finished)), draw_(std::move(draw)), worker_([this] { Work(); }) {}

PictureBuilder::~PictureBuilder() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // A build under way is finished first, and finished_ is still called for it during this wait.
    worker_.join();
}

void PictureBuilder::Start(PictureTask task) {
    {
        const std::lock_guard lock(mutex_);
        const auto index = static_cast<std::size_t>(task.which);
        waiting_[index] = std::move(task);
    }
    wake_.notify_one();
}

bool PictureBuilder::Building(RunPicture which, std::uint64_t generation) const {
    const std::lock_guard lock(mutex_);
    const std::optional<PictureTask>& waiting = waiting_[static_cast<std::size_t>(which)];
    if (waiting && waiting->generation == generation) {
        return true;
    }
    return building_ && building_->first == which && building_->second == generation;
}

std::vector<FinishedPicture> PictureBuilder::TakeFinished() {
    const std::lock_guard lock(mutex_);
    // Takes all results so far, so a later call may find none.
    return std::exchange(done_, {});
}

void PictureBuilder::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        std::optional<PictureTask> task;
        // A plain condition variable and a flag: waiting on a stop_token lost
        // wake-ups under Wine.
        wake_.wait(lock, [&] {
            if (stopping_) {
                return true;  // the tasks waiting are dropped
            }
            for (std::optional<PictureTask>& waiting : waiting_) {
                if (waiting) {
                    // The slot is emptied under the lock, in the same step that ends the wait.
                    task = std::exchange(waiting, std::nullopt);
                    return true;
                }
            }
            return false;
        });
        if (stopping_) {
            return;
        }
        building_.emplace(task->which, task->generation);
        FinishedPicture finished;
        finished.which = task->which;
        finished.generation = task->generation;
        lock.unlock();
        try {
            finished.built = task->build();
            // If drawing throws, built stays set beside the failure text.
            if (draw_) {
                finished.drawing = draw_(PictureOf(*finished.built));
            }
        } catch (const std::exception& error) {
            finished.failure = error.what();
        } catch (...) {
            finished.failure = "Unexpected error";
        }
        // The task's copies of the runs go here, off the window's thread.
        task.reset();
        lock.lock();
        building_.reset();
        done_.push_back(std::move(finished));
        lock.unlock();
        // Called on the worker thread, without the lock, so it may call TakeFinished itself.
        finished_();
        lock.lock();
    }
}

}  // namespace kolvari
