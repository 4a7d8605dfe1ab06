/*
 * Turns clicks, keys, mouse moves and view sizes into changes of model_, then hands the window the
 * state that results. The commands run inside Guarded, which catches what they throw and calls
 * Publish afterwards; Publish rebuilds the state from the model and stays silent when nothing
 * changed. A command that makes the pictures out of date also raises state_.picturesVersion. Paint
 * decides how a view is drawn and starts background builds, whose results PicturesFinished puts
 * into the model's slots.
 */
#include "ui/run_view_commands.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "text/filled_text.h"
#include "translation/translation.h"
#include "ui/run_view_texts.h"
#include "ui/window_texts.h"

namespace kolvari {
namespace {

// The order is shared: Publish lists the names in it and ChoosePlane reads an index back through
// it. Publish also sends the enumerator's own value as the current entry, so each position must
// equal that value.
constexpr std::array<PlaneChoice, 4> kPlaneChoices = {PlaneChoice::Widest, PlaneChoice::XY, PlaneChoice::XZ,
                                                       PlaneChoice::YZ};

}  // namespace

// The window's ShowState runs before this constructor returns, so a binding cannot yet reach the
// commands through the pointer it will keep them in.
RunViewCommands::RunViewCommands(SharedRun run, RunViewDialogs& dialogs, ErrorBox& errorBox,
                                 RunViewWindow& window)
    : dialogs_(dialogs), errorBox_(errorBox), window_(window) {
    model_.ShowRun(std::move(run));
    Publish();
}

template <typename Command>
void RunViewCommands::Guarded(Command command) {
    // Kept until after Publish, because the error is caught before the window has been told the
    // new state. A command that returns early passes through Publish as well.
    std::optional<std::string> failure;
    try {
        command();
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = Tr(window_text::kUnexpectedError);
    }
    // The window shows where the command stopped before the error box opens.
    Publish();
    if (failure) {
        errorBox_.ShowError(ErrorBoxMessage(*failure));
    }
}

void RunViewCommands::RunChanged(SharedRun run) {
    Guarded([&] {
        model_.ShowRun(std::move(run));
        savedLine_.clear();
        ++state_.picturesVersion;
    });
}

void RunViewCommands::SavePicture() {
    Guarded([&] { Save(); });
}

void RunViewCommands::Save() {
    // state_ is what the window was last told, so this test agrees with the button as shown.
    if (!state_.savePictureEnabled) {
        return;
    }
    const std::optional<PictureNameChoice> chosen =
        dialogs_.ExecuteSavePictureDialog(model_.ProposedPictureName(), pictureFilter_,
                                          model_.Comparing() ? Tr(run_view_text::kSaveComparedDialogTitle)
                                                             : Tr(run_view_text::kSaveDialogTitle));
    if (!chosen || chosen->path.empty()) {
        return;
    }
    // Remembered once a name is confirmed, even if the writing then fails; a cancelled dialog
    // leaves the old filter.
    pictureFilter_ = chosen->filter;
    const PicturePaths paths = RunViewModel::PicturePathsFor(chosen->path, chosen->filter);
    const SaveOutcome outcome =
        SavePictures(model_, paths, [this](const pictures::Picture& picture) { return dialogs_.EncodePng(picture); });
    // A failed save comes back as a value, not an exception, so Guarded does not see it and the
    // error is shown here.
    if (!outcome.saved) {
        Publish();
        errorBox_.ShowError(ErrorBoxMessage(outcome.message));
        return;
    }
    savedLine_ = outcome.message;
}

void RunViewCommands::CompareWith() {
    Guarded([&] { Compare(); });
}

void RunViewCommands::Compare() {
    if (!state_.compareEnabled) {
        return;
    }
    // At the race file last chosen to compare with (it is likely beside the
    // next one), else at the run.
    const std::string start = lastReference_.empty() ? model_.FilePath() : lastReference_;
    const std::optional<std::string> chosen = dialogs_.ExecuteCompareDialog(start);
    if (!chosen || chosen->empty()) {
        return;
    }
    // Stored before the load, so the next dialog starts at this file even when it does not load.
    lastReference_ = *chosen;
    savedLine_.clear();
    // A file that does not load is said on the comparison line.
    model_.CompareWith(*chosen);
    ++state_.picturesVersion;
}

void RunViewCommands::ClearComparison() {
    Guarded([&] {
        if (!state_.clearComparisonEnabled) {
            return;
        }
        model_.ClearComparison();
        savedLine_.clear();
        ++state_.picturesVersion;
    });
}

void RunViewCommands::ChoosePlane(int index) {
    Guarded([&] {
        // The valid indexes are 0 to 3. A Qt combo box reports -1 when nothing is selected, which
        // ends here.
        if (!state_.planeBoxEnabled || index < 0 || index >= static_cast<int>(kPlaneChoices.size())) {
            return;
        }
        const PlaneChoice choice = kPlaneChoices[static_cast<std::size_t>(index)];
        // Choosing the current plane again keeps the pictures and a save's line as they are.
        if (choice != model_.Plane()) {
            model_.ChoosePlane(choice);
            savedLine_.clear();
            ++state_.picturesVersion;
        }
    });
}

void RunViewCommands::MouseMove(double x, double y) {
    Guarded([&] {
        // The read-out needs the graph and the map as painted: none until
        // they are built.
        if (InBackground() &&
            (model_.Built(RunPicture::Graph) == nullptr || model_.Built(RunPicture::Map) == nullptr)) {
            model_.Leave();
        } else {
            model_.HoverAt(x, y);
        }
        savedLine_.clear();
    });
}

void RunViewCommands::MouseLeave() {
    Guarded([&] {
        model_.Leave();
        savedLine_.clear();
    });
}

void RunViewCommands::MoveReadout(ReadoutMove move) {
    Guarded([&] {
        // The same wait as in MouseMove: keys move the read-out only once both the graph and the
        // map are built.
        if (InBackground() &&
            (model_.Built(RunPicture::Graph) == nullptr || model_.Built(RunPicture::Map) == nullptr)) {
            model_.Leave();
        } else {
            model_.MoveHover(move);
        }
        savedLine_.clear();
    });
}

void RunViewCommands::PictureSized(RunPicture which, int width, int height) {
    Guarded([&] {
        // Compared again after the resize. With no read-out before or after, both are false and a
        // save's line survives the new size.
        const bool hovering = model_.Hover().has_value();
        model_.SetSize(which, width, height);
        // A new size forgets the mouse position, and a save's line.
        if (hovering != model_.Hover().has_value()) {
            savedLine_.clear();
        }
    });
}

const pictures::Picture& RunViewCommands::Picture(RunPicture which, int width, int height) {
    PictureSized(which, width, height);
    return model_.Picture(which);
}

pictures::Picture RunViewCommands::Overlay(RunPicture which) {
    // Asking for the overlay of a picture that is not built gives an empty one.
    if (model_.Built(which) == nullptr) {
        return pictures::Picture {};
    }
    return model_.Overlay(which);
}

void RunViewCommands::BuildInBackground(std::function<void()> finished, PictureBuilder::Draw draw,
                                        std::size_t fromFrames) {
    builder_.reset();  // its thread ends before the next starts
    builder_ = std::make_unique<PictureBuilder>(std::move(finished), std::move(draw));
    backgroundFrom_ = fromFrames;
}

bool RunViewCommands::InBackground() const {
    // The reference's frames count too: with a threshold of 100000, a run of 60000 frames is built
    // while painting, but compared with one of 45000 it makes 105000 and goes to the background.
    return builder_ != nullptr && Loaded() && model_.FramesDrawn() >= backgroundFrom_;
}

void RunViewCommands::PicturesFinished() {
    if (builder_ == nullptr) {
        return;
    }
    bool installed = false;
    std::string failure;
    for (FinishedPicture& finished : builder_->TakeFinished()) {
        PictureSlot& slot = model_.Slot(finished.which);
        if (finished.built) {
            // The generation tells which request the picture answers; one the model does not take
            // leaves the slot's drawings alone.
            if (model_.Install(finished.which, finished.generation, std::move(*finished.built))) {
                installed = true;
                slot.drawnGeneration = finished.generation;
                slot.drawing = finished.drawing;
                slot.standin = std::move(finished.drawing);
            }
        } else if (finished.generation == slot.generation) {
            // Paint reads this and does not start the same generation again, which would otherwise
            // fail and be reported on each repaint. A failure of an older generation is ignored.
            slot.failed = finished.generation;
            failure = finished.failure;
        }
    }
    if (installed) {
        ++state_.picturesVersion;
    }
    Publish();
    if (!failure.empty()) {
        errorBox_.ShowError(ErrorBoxMessage(failure));
    }
}

PaintPlan RunViewCommands::Paint(RunPicture which, int width, int height) {
    // The size goes to the model first, so that the slot read below belongs to this size.
    PictureSized(which, width, height);
    PaintPlan plan;
    const PictureSlot& slot = model_.Slot(which);
    if (slot.built || !InBackground()) {
        plan.kind = PaintPlan::Kind::Picture;
        // Points into the model, so the plan is to be painted before the model changes again.
        plan.picture = &model_.Picture(which);
        // A long run's picture comes drawn: copying it is quick.
        if (slot.drawnGeneration == slot.generation && slot.drawing.has_value()) {
            plan.drawing = &slot.drawing;
        }
        plan.overlay = model_.Overlay(which);
        return plan;
    }
    // Reached only when InBackground holds, so builder_ is not null. Repaints while a picture is
    // being built do not queue it twice.
    if ((!slot.failed || *slot.failed != slot.generation) && !builder_->Building(which, slot.generation)) {
        if (std::optional<PictureTask> task = model_.TaskFor(which)) {
            builder_->Start(std::move(*task));
        }
    }
    // The model forgets its last picture when the run, the comparison or the
    // plane changes: no drawing of it stands in then either.
    if (slot.builtBefore && slot.standin.has_value()) {
        plan.kind = PaintPlan::Kind::Standin;
        plan.standin = &slot.standin;
        return plan;
    }
    plan.kind = PaintPlan::Kind::Words;
    plan.words = Tr(run_view_text::kDrawing);
    return plan;
}

void RunViewCommands::Publish() {
    RunViewState next;
    // Commands raise this in state_ itself, so next and state_ agree on it. After a step from 4 to
    // 5 only publishedPicturesVersion_, still 4, shows that the window has not been told.
    next.picturesVersion = state_.picturesVersion;
    next.overlayVersion = state_.overlayVersion;
    const bool loaded = Loaded();
    const bool comparing = model_.Comparing();
    next.caption = model_.Caption();
    next.fileLabel = model_.FilePath();
    next.message = model_.Message();
    next.picturesShown = loaded;
    next.comparisonShown = loaded && comparing;
    next.planeBoxEnabled = loaded;
    next.savePictureEnabled = loaded;
    // A comparison needs a run: while the last one failed to load, the
    // reference is kept, and can be cleared but not changed.
    next.compareEnabled = loaded;
    next.clearComparisonEnabled = comparing;
    for (const PlaneChoice choice : kPlaneChoices) {
        next.planeNames.push_back(model_.PlaneChoiceName(choice));
    }
    next.currentPlane = static_cast<int>(model_.Plane());

    const std::optional<HoverReadout>& hover = model_.Hover();
    // A save's line goes before the values under the mouse, and those before the hint.
    if (!savedLine_.empty()) {
        next.readout = savedLine_;
    } else if (hover) {
        next.readout = hover->text;
    } else if (!next.comparisonShown) {
        // Two runs give no read-out (the graph's x is a distance): no hint either.
        next.readout = Tr(run_view_text::kReadoutHint);
    }
    // The reference first: a window that shortens the line keeps its name.
    if (comparing) {
        next.comparisonLine = FilledText(Tr(run_view_text::kComparedWith), {model_.ReferencePath()});
    }
    const std::string message = model_.ComparisonMessage();
    if (!message.empty()) {
        // Without a reference path in front, the message stands alone, with no leading spaces.
        next.comparisonLine += next.comparisonLine.empty() ? message : "   " + message;
    }
    next.splitTable = model_.SplitTableText();

    // The overlay counts as changed only when the tick does, or when the read-out appears or goes;
    // a mouse move within one tick keeps its version.
    const std::optional<std::int32_t> hoverTick = hover ? std::optional<std::int32_t>(hover->tick) : std::nullopt;
    const bool hoverChanged = hoverTick != shownHoverTick_;
    shownHoverTick_ = hoverTick;
    if (hoverChanged) {
        ++next.overlayVersion;
    }
    // The commands bump state_'s picturesVersion in place: that alone is a
    // change to tell.
    if (published_ && next == state_ && next.picturesVersion == publishedPicturesVersion_) {
        return;
    }
    // Stored before the window is told: a command called from within ShowState then tests the new
    // state, and its Publish finds nothing to tell unless it changed something.
    state_ = std::move(next);
    published_ = true;
    publishedPicturesVersion_ = state_.picturesVersion;
    window_.ShowState(state_);
}

}  // namespace kolvari
