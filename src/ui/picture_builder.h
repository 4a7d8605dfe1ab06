#pragma once

#include <any>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ui/run_view_model.h"

namespace kolvari {

// A picture a PictureBuilder finished: for RunViewModel::Install.
struct FinishedPicture {
    RunPicture which = RunPicture::Graph;
    std::uint64_t generation = 0;
    std::optional<BuiltPicture> built;  // none when the build failed
    std::any drawing;                   // the binding's drawing of it, if it makes one
    std::string failure;                // the error that stopped it
};

// Builds the run view's pictures on a thread of its own (each task holds the
// runs it draws, so nothing waits for it when they change), so that the window
// keeps answering while a long run is drawn. One task of each picture waits
// at most: a newer one takes the place of one not started yet (a result that
// went stale meanwhile is refused by Install). `finished` is called on the
// builder's thread after each picture; it must only post to the window's
// thread, which then takes the pictures with TakeFinished. A binding whose
// painting of a long picture is slow gives `draw` too: run on the builder's
// thread after each build, it makes what the window then only copies to the
// screen (an image of the picture).
class PictureBuilder {
public:
    using Draw = std::function<std::any(const pictures::Picture& picture)>;
    explicit PictureBuilder(std::function<void()> finished, Draw draw = {});
    // Waits for the task being built, if any; the others are dropped.
    ~PictureBuilder();
    PictureBuilder(const PictureBuilder&) = delete;
    PictureBuilder& operator=(const PictureBuilder&) = delete;

    // Builds `task` once the tasks before it are done.
    void Start(PictureTask task);
    // Whether a task of this picture and generation is waiting or being built.
    bool Building(RunPicture which, std::uint64_t generation) const;
    // The pictures finished since the last call, oldest first.
    std::vector<FinishedPicture> TakeFinished();

private:
    void Work();

    std::function<void()> finished_;
    Draw draw_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;  // the destructor asks the thread to end
    // The task waiting of each picture (Graph, Map, Delta).
    std::optional<PictureTask> waiting_[3];
    // The picture and generation being built.
    std::optional<std::pair<RunPicture, std::uint64_t>> building_;
    std::vector<FinishedPicture> done_;
    std::jthread worker_;  // last: started once the rest is made
};

}  // namespace kolvari
