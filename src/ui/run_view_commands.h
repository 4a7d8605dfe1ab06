#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pictures/picture_model.h"
#include "ui/main_commands.h"
#include "ui/run_view_model.h"
#include "ui/run_view_services.h"
#include "ui/run_view_state.h"
#include "ui/window_services.h"

namespace kolvari {

// The three pictures of the run view.
enum class RunPicture : std::uint8_t { Graph, Map, Delta };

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
    // over it (empty for the time delta).
    const pictures::Picture& Picture(RunPicture which, int width, int height);
    pictures::Picture Overlay(RunPicture which);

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

    const LastRun& run_;
    RunViewDialogs& dialogs_;
    ErrorBox& errorBox_;
    RunViewWindow& window_;
    RunViewModel model_;
    RunViewState state_;
    bool published_ = false;
    // The save's line, shown in the read-out until the next change of it.
    std::string savedLine_;
    // The filter entry last confirmed in the save dialog.
    PictureFormat pictureFilter_ = PictureFormat::Png;
    // The race file last chosen to compare with, loaded or not.
    std::string lastReference_;
    // The tick of the read-out last shown, for the overlay's version.
    std::optional<std::int32_t> shownHoverTick_;
};

}  // namespace kolvari
