#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pictures/picture_model.h"
#include "ui/main_commands.h"
#include "ui/picture_builder.h"
#include "ui/run_view_model.h"
#include "ui/run_view_services.h"
#include "ui/run_view_state.h"
#include "ui/window_services.h"

namespace kolvari {

// The run view's window, told the whole state after every change.
class RunViewWindow {
public:
    virtual ~RunViewWindow() = default;
    virtual void ShowState(const RunViewState& state) = 0;
};

// The run view's commands, apart from any toolkit: every decision of the
// view is made here (what each control shows, when a button is enabled,
// where a dialog starts, what a save writes), so that every binding behaves
// the same. The binding shows the state it is handed and passes the clicks,
// the mouse and the pictures' sizes in. A command whose button is disabled
// does nothing; an error that escapes a command stops it there and is shown
// in the error box.
class RunViewCommands {
public:
    // Shows `run` (kept by reference: call RunChanged() whenever it changed)
    // and tells `window` the state at once.
    RunViewCommands(const LastRun& run, RunViewDialogs& dialogs, ErrorBox& errorBox, RunViewWindow& window);
    RunViewCommands(const RunViewCommands&) = delete;
    RunViewCommands& operator=(const RunViewCommands&) = delete;

    // The main window loaded a race file (or failed to): show it. The
    // reference stays.
    void RunChanged();
    // The main window is about to change the run: the pictures waiting to be
    // built in the background are dropped, the one being built finished.
    void RunChanging();
    // "Save picture...": asks for a name, then writes the graph and the map
    // (and the time delta while comparing); the line that says so goes to
    // the read-out, a failure to the error box.
    void SavePicture();
    // "Compare with...": asks for a race file and compares the run with it;
    // a file that does not load is named on the comparison line.
    void CompareWith();
    // "Clear comparison": back to the one run.
    void ClearComparison();
    // The plane box's entry `index` was chosen.
    void ChoosePlane(int index);
    // The mouse at (x, y) over the graph, and the mouse gone from it.
    void MouseMove(double x, double y);
    void MouseLeave();
    // A picture's view has this size, in pixels.
    void PictureSized(RunPicture which, int width, int height);

    // The picture drawn at its view's size (sized first), and what is drawn
    // over it (empty for the time delta, and while the picture is not built).
    const pictures::Picture& Picture(RunPicture which, int width, int height);
    pictures::Picture Overlay(RunPicture which);

    // From now on the pictures of runs of `fromFrames` frames or more
    // (counting the reference's) are built on a thread of their own, and the
    // window keeps answering meanwhile; shorter ones are built as they are
    // painted, which is quicker than a second paint. `finished` is called on
    // that thread whenever a picture is done: it must post a call of
    // PicturesFinished to the window's thread, and nothing else.
    // `draw`, if given, draws each picture on that thread too (see
    // PictureBuilder).
    void BuildInBackground(std::function<void()> finished, PictureBuilder::Draw draw = {},
                           std::size_t fromFrames = kBackgroundFromFrames);
    static constexpr std::size_t kBackgroundFromFrames = 100000;
    // On the window's thread: puts the pictures built in the background in
    // place and tells the window (a new picturesVersion).
    void PicturesFinished();
    // The picture to paint in a view of this size (sized first): the built
    // one, or nullptr while it is built in the background; the window then
    // shows Standin() stretched to the view, or else the words kDrawing.
    const pictures::Picture* ShownPicture(RunPicture which, int width, int height);
    // The drawing of the picture ShownPicture gave, made in the background;
    // nullptr when the window paints the picture itself.
    const std::any* Drawing(RunPicture which) const;
    // The drawing of the last picture of this run and plane, at another size.
    const std::any* Standin(RunPicture which) const;

    const RunViewState& State() const { return state_; }
    RunViewModel& Model() { return model_; }

private:
    template <typename Command>
    void Guarded(Command command);
    // Works the state out from the model and tells the window when it changed.
    void Publish();
    bool Loaded() const { return model_.CurrentState() == RunViewModel::State::Loaded; }
    void Save();
    void Compare();
    // Pictures are built in the background for the runs shown now.
    bool InBackground() const;

    const LastRun& run_;
    RunViewDialogs& dialogs_;
    ErrorBox& errorBox_;
    RunViewWindow& window_;
    RunViewModel model_;
    RunViewState state_;
    bool published_ = false;
    // The picturesVersion the window was last told.
    unsigned publishedPicturesVersion_ = 0;
    // The save's line, shown in the read-out until the next change of it.
    std::string savedLine_;
    // The filter entry last confirmed in the save dialog.
    PictureFormat pictureFilter_ = PictureFormat::Png;
    // The race file last chosen to compare with, loaded or not.
    std::string lastReference_;
    // The tick of the read-out last shown, for the overlay's version.
    std::optional<std::int32_t> shownHoverTick_;
    std::size_t backgroundFrom_ = kBackgroundFromFrames;
    // The generation of each picture whose background build failed: it is
    // not started again (the error box said why).
    std::optional<std::uint64_t> failed_[3];
    // The drawings of each picture: of the generation in drawnGeneration_,
    // and the last one made.
    std::any drawings_[3];
    std::uint64_t drawnGeneration_[3] = {0, 0, 0};
    std::any lastDrawings_[3];
    // Last: its thread stops before the rest goes.
    std::unique_ptr<PictureBuilder> builder_;
};

}  // namespace kolvari
