#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pictures/picture_model.h"
#include "ui/loaded_run.h"
#include "ui/main_commands.h"
#include "ui/picture_builder.h"
#include "ui/run_view_model.h"
#include "ui/run_view_services.h"
#include "ui/run_view_state.h"
#include "ui/window_services.h"

namespace kolvari {

// How a binding paints one picture's view, as the commands decided it: the
// picture (drawn already in the background, or to paint now) with what goes
// over it, or while it is built the last one stretched to the view, or else
// the words "Drawing...".
struct PaintPlan {
    enum class Kind : std::uint8_t { Picture, Standin, Words };
    Kind kind = Kind::Words;
    // Picture: the picture to paint, and its drawing made in the background
    // (copy it as it is) or nullptr (paint `picture`).
    const pictures::Picture* picture = nullptr;
    const std::any* drawing = nullptr;
    // Picture: what is drawn over it (empty for the time delta).
    pictures::Picture overlay;
    // Standin: the drawing of the last picture of this run and plane, at
    // another size, to stretch to the view.
    const std::any* standin = nullptr;
    // Words: what to write in the middle of the view.
    std::string words;
};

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
    // Shows `run` (nullptr: nothing opened yet) and tells `window` the state
    // at once.
    RunViewCommands(SharedRun run, RunViewDialogs& dialogs, ErrorBox& errorBox, RunViewWindow& window);
    RunViewCommands(const RunViewCommands&) = delete;
    RunViewCommands& operator=(const RunViewCommands&) = delete;

    // The main window loaded a race file (or failed to): show `run`. The
    // reference stays; a picture of the last run still being built in the
    // background finishes on the run it holds, and is dropped.
    void RunChanged(SharedRun run);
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
    // A key moved the read-out along the graph (arrows, Home, End).
    void MoveReadout(ReadoutMove move);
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
    // How to paint the view of this size (sized first): the built picture;
    // while a long run's is built in the background, the last one stretched
    // or the words kDrawing.
    PaintPlan Paint(RunPicture which, int width, int height);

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
    // Last: its thread stops before the rest goes.
    std::unique_ptr<PictureBuilder> builder_;
};

}  // namespace kolvari
