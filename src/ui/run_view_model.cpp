/*
 * Keeps the shown run, the reference, the plane and the read-out, and builds the pictures lazily
 * from them. A change of run, reference, size or plane drops the affected pictures and raises
 * their generation; nothing is drawn until someone asks. A picture is then built from a task
 * holding a snapshot of the runs, either on the spot or elsewhere, and its result is accepted only
 * if the generation still matches. The read-out holds pixel positions on the graph and the map, so
 * it goes whenever either is dropped. Saving asks for the same pictures and writes them one after
 * another.
 */
#include "ui/run_view_model.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "compare/comparison_table.h"
#include "compare/run_alignment.h"
#include "compare/run_comparison.h"
#include "pictures/number_text.h"
#include "pictures/read_out_marks.h"
#include "pictures/run_label.h"
#include "pictures/svg_writer.h"
#include "platform/decimal_separator.h"
#include "platform/system_text.h"
#include "platform/whole_file.h"
#include "report/report_race.h"
#include "text/ascii_case.h"
#include "text/path_name.h"
#include "text/filled_text.h"
#include "translation/translation.h"
#include "ui/run_view_texts.h"

namespace kolvari {
namespace {

// An ordinary step has no words; ReadoutOf leaves it out before calling, so that no blank ending
// is added to the text.
const char* KindWords(FrameKind kind) {
    switch (kind) {
    case FrameKind::NoStep:
        return Tr(run_view_text::kNoStep);
    case FrameKind::DistanceBreak:
        return Tr(run_view_text::kDistanceBreak);
    case FrameKind::SpeedBreak:
        return Tr(run_view_text::kSpeedBreak);
    case FrameKind::Spike:
        return Tr(run_view_text::kSpike);
    case FrameKind::Step:
        break;
    }
    return "";
}

// Nothing is returned for Widest, because that plane depends on the run: callers fall back to
// WidestPlaneOfRun.
std::optional<pictures::MapPlane> ChosenPlane(PlaneChoice choice) {
    switch (choice) {
    case PlaneChoice::XY:
        return pictures::MapPlane::XY;
    case PlaneChoice::XZ:
        return pictures::MapPlane::XZ;
    case PlaneChoice::YZ:
        return pictures::MapPlane::YZ;
    case PlaneChoice::Widest:
        break;
    }
    return std::nullopt;
}

}  // namespace

// The result refers into `built`, so it lasts only until that variant is assigned or destroyed. A
// new kind of picture needs a member named `picture` for this to compile.
const pictures::Picture& PictureOf(const BuiltPicture& built) {
    return std::visit([](const auto& model) -> const pictures::Picture& { return model.picture; }, built);
}

PictureBuilders PictureBuilders::Drawn() {
    PictureBuilders builders;
    builders.graph = [](const pictures::DrawnRuns& runs, const PictureRequest& request) {
        return pictures::BuildSpeedGraph(runs, request.width, request.height);
    };
    builders.map = [](const pictures::DrawnRuns& runs, const PictureRequest& request) {
        return pictures::BuildRouteMap(runs, request.width, request.height, request.plane);
    };
    builders.delta = [](const pictures::DrawnRuns& runs, const PictureRequest& request) {
        // The request for the time delta can come while a single run is shown, and a delta needs
        // two.
        if (runs.runs.size() < 2) {
            return pictures::DeltaGraph {};
        }
        return pictures::BuildTimeDeltaGraph(runs, request.width, request.height);
    };
    return builders;
}

// The result holds bare pointers to the runs, the alignment and the texts, so this set must
// outlive it. A set with a reference must also have a run, since both are dereferenced; Drawn()
// sees to that by adding the reference only when ComparisonShown().
pictures::DrawnRuns DrawnSet::Runs() const {
    pictures::DrawnRuns drawn;
    drawn.texts = texts.get();
    if (reference == nullptr) {
        // One run is drawn without a label: the legend names no run.
        drawn.runs.push_back(run != nullptr ? pictures::DrawnRun {&run->summary, &run->trace, std::string()}
                                            : pictures::DrawnRun {});
        return drawn;
    }
    // The reference goes first, the order AlignRuns was given too, so the alignment and the list
    // speak of the same first and second run.
    for (const LoadedRun* each : {reference.get(), run.get()}) {
        drawn.runs.push_back({&each->summary, &each->trace, pictures::RunLabel(each->summary, each->path, texts->noName)});
    }
    drawn.alignment = alignment.get();
    return drawn;
}

RunViewModel::RunViewModel() {
    // The sizes until a window gives its own.
    Slot(RunPicture::Graph).request = {640, 300};
    Slot(RunPicture::Map).request = {640, 400};
    Slot(RunPicture::Delta).request = {640, 240};
    // This also invalidates, which takes each generation from 0 to 1: the default generation of a
    // PictureTask or a drawing therefore matches no current picture.
    UsePictureBuilders(PictureBuilders::Drawn());
}

// The reference outlives a run that fails to load: its comparison texts are emptied meanwhile and
// worked out again with the next run that loads.
void RunViewModel::ShowRun(SharedRun run) {
    run_ = std::move(run);
    compareFailure_.clear();
    if (!Comparing()) {
        widest_.reset();  // while comparing, the reference's stays
    }
    UpdateComparison();
    Invalidate();
}

// Must follow every change of run_ or reference_. The old results are cleared before the check, so
// leaving early cannot keep the table or warning of an earlier pair.
void RunViewModel::UpdateComparison() {
    splitTableText_.clear();
    differentTracks_.clear();
    alignment_.reset();
    if (!ComparisonShown()) {
        return;
    }
    // A new object is made instead of changing the old one, because tasks already under way may
    // still be reading the former alignment.
    alignment_ = std::make_shared<const RunAlignment>(
        AlignRuns(reference_->summary, reference_->trace, run_->summary, run_->trace));
    const RunComparison comparison = CompareRuns(reference_->summary, run_->summary);
    splitTableText_ = ComparisonText(comparison, RegionalDecimalSeparator(), comparisonLabels_, SystemTextLength);
    differentTracks_ = DifferentTracksLine(comparison, reference_->summary, run_->summary);
}

void RunViewModel::Invalidate() {
    for (PictureSlot& slot : slots_) {
        // Another run or comparison: nothing of the last pictures is shown.
        slot.builtBefore = false;
    }
    // Reset raises the generation as well, so results of tasks made before this point are refused
    // by Install.
    for (const RunPicture which : {RunPicture::Graph, RunPicture::Map, RunPicture::Delta}) {
        Reset(which);
    }
}

// Leaves builtBefore alone: after a mere change of size the old drawing may still stand in,
// stretched. Callers for whom it would show the wrong thing clear the flag themselves.
void RunViewModel::Reset(RunPicture which) {
    PictureSlot& slot = Slot(which);
    ++slot.generation;
    slot.built.reset();
    hover_.reset();
}

// Loaded implies that run_ is not null, which the other methods rely on when they dereference it
// after checking the state.
RunViewModel::State RunViewModel::CurrentState() const {
    if (run_ == nullptr) {
        return State::NothingOpened;
    }
    return run_->outcome.Loaded() ? State::Loaded : State::LoadFailed;
}

std::string RunViewModel::Caption() const {
    std::string caption = Tr(run_view_text::kCaption);
    if (run_ != nullptr) {
        caption += " - ";
        caption += FileNameOf(run_->path);
    }
    return caption;
}

std::string RunViewModel::FilePath() const { return run_ != nullptr ? run_->path : std::string(); }

std::string RunViewModel::Message() const {
    switch (CurrentState()) {
    case State::NothingOpened:
        return Tr(run_view_text::kNothingOpened);
    case State::LoadFailed:
        if (run_->outcome.status == LoadStatus::Interrupted) {
            return Tr(run_view_text::kLoadInterrupted);
        }
        return FilledText(Tr(run_view_text::kLoadFailed), {FailureLine(run_->outcome.status)});
    case State::Loaded:
        break;
    }
    return std::string();
}

void RunViewModel::SetSize(RunPicture which, int width, int height) {
    PictureRequest& request = Slot(which).request;
    // Reporting the same size again costs nothing: the built picture, running tasks and the
    // read-out stay valid.
    if (width == request.width && height == request.height) {
        return;
    }
    request.width = width;
    request.height = height;
    // The time delta has no read-out: the mouse position stays.
    std::optional<HoverReadout> hover = std::move(hover_);
    // Reset empties hover_ for any picture, which is why it was moved aside first; for the graph
    // and the map the saved copy is dropped, as its pixel positions no longer fit.
    Reset(which);
    if (which == RunPicture::Delta) {
        hover_ = std::move(hover);
    }
}

// When true, both reference_ and run_ can be dereferenced, and after UpdateComparison alignment_
// is set.
bool RunViewModel::ComparisonShown() const { return Comparing() && CurrentState() == State::Loaded; }

std::shared_ptr<const DrawnSet> RunViewModel::Drawn() const {
    auto set = std::make_shared<DrawnSet>();
    set->run = run_;
    if (ComparisonShown()) {
        set->reference = reference_;
        set->alignment = alignment_;
    }
    set->texts = pictureTexts_;
    return set;
}

// Asking twice before a result is installed gives two tasks of one generation; Install takes the
// first to arrive. Although const, this may fill the widest_ cache through ShownPlane, so it must
// not run at the same time as other calls on the model.
std::optional<PictureTask> RunViewModel::TaskFor(RunPicture which) const {
    if (Built(which) != nullptr) {
        return std::nullopt;
    }
    const PictureSlot& slot = Slot(which);
    PictureRequest request = slot.request;
    // The plane in the slot's own request is not kept up to date; the current one is filled into
    // this copy.
    request.plane = ShownPlane();
    PictureTask task;
    task.which = which;
    task.generation = slot.generation;
    // The task holds the runs it draws, its builder and its request: the
    // model may change, or go, while it runs.
    task.build = [set = Drawn(), build = builders_[static_cast<std::size_t>(which)], request] {
        return build(set->Runs(), request);
    };
    return task;
}

bool RunViewModel::Install(RunPicture which, std::uint64_t generation, BuiltPicture built) {
    PictureSlot& slot = Slot(which);
    // If a resize takes the generation from 4 to 5 while a task runs, its result, still marked 4,
    // is dropped. The index test needs BuiltPicture's alternatives in the same order as
    // RunPicture's values; reordering one alone would have right results refused.
    if (generation != slot.generation || slot.built || built.index() != static_cast<std::size_t>(which)) {
        return false;
    }
    slot.built = std::move(built);
    slot.builtBefore = true;
    return true;
}

// Nothing can change the generation between making the task and installing it here, and
// UsePictureBuilders wraps each result in its own kind, so Built() is not null at the end. The
// reference holds until that picture is next reset.
const pictures::Picture& RunViewModel::Picture(RunPicture which) {
    if (const std::optional<PictureTask> task = TaskFor(which)) {
        Install(task->which, task->generation, task->build());
    }
    return *Built(which);
}

// A run that failed to load counts as zero frames, and so does the reference beside it.
std::size_t RunViewModel::FramesDrawn() const {
    std::size_t frames = CurrentState() == State::Loaded ? run_->trace.size() : 0;
    if (ComparisonShown()) {
        frames += reference_->trace.size();
    }
    return frames;
}

const pictures::SpeedGraph& RunViewModel::Graph() {
    Picture(RunPicture::Graph);
    // std::get cannot throw here, because Install has checked that the slot holds this kind.
    return std::get<pictures::SpeedGraph>(*Slot(RunPicture::Graph).built);
}

const pictures::RouteMap& RunViewModel::Map() {
    Picture(RunPicture::Map);
    return std::get<pictures::RouteMap>(*Slot(RunPicture::Map).built);
}

const pictures::DeltaGraph& RunViewModel::Delta() {
    Picture(RunPicture::Delta);
    return std::get<pictures::DeltaGraph>(*Slot(RunPicture::Delta).built);
}

bool RunViewModel::CompareWith(const std::string& path) {
    ReferenceLoad load = LoadReferenceRun(path);
    // On failure only the message changes; the pictures, the read-out and any earlier reference
    // stay as they were.
    if (!load.run) {
        compareFailure_ = std::move(load.failure);
        return false;
    }
    reference_ = std::move(load.run);
    compareFailure_.clear();
    // The plane now follows the new reference, so the cached one, of the run or of an earlier
    // reference, is out of date.
    widest_.reset();
    UpdateComparison();
    Invalidate();
    return true;
}

void RunViewModel::ClearComparison() {
    // The reference has to go first: UpdateComparison then finds no comparison and just empties
    // the texts and the alignment.
    reference_.reset();
    compareFailure_.clear();
    widest_.reset();
    UpdateComparison();
    Invalidate();
}

std::string RunViewModel::ReferencePath() const { return Comparing() ? reference_->path : std::string(); }

std::string RunViewModel::ComparisonMessage() const {
    return compareFailure_.empty() ? differentTracks_ : compareFailure_;
}


void RunViewModel::UsePictureBuilders(PictureBuilders builders) {
    // Each picture's builder, as one kind of call.
    builders_[static_cast<std::size_t>(RunPicture::Graph)] =
        [graph = std::move(builders.graph)](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            return BuiltPicture(graph(runs, request));
        };
    builders_[static_cast<std::size_t>(RunPicture::Map)] =
        [map = std::move(builders.map)](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            return BuiltPicture(map(runs, request));
        };
    builders_[static_cast<std::size_t>(RunPicture::Delta)] =
        [delta = std::move(builders.delta)](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            return BuiltPicture(delta(runs, request));
        };
    // Pictures made by the former builders are dropped, and their unfinished tasks become stale.
    Invalidate();
}

void RunViewModel::ChoosePlane(PlaneChoice choice) {
    // Compares the choices, not the planes they lead to: going from Widest to XY rebuilds the map
    // even if the widest plane was XY. The graph stays built, but the read-out is lost with the
    // map's reset.
    if (choice != plane_) {
        plane_ = choice;
        Reset(RunPicture::Map);
        // The map of another plane is no picture to show scaled.
        Slot(RunPicture::Map).builtBefore = false;
    }
}

// Worked out at the first call and kept, to avoid going through the trace for each picture or list
// entry. Whatever changes the run or reference it is taken from must reset widest_.
pictures::MapPlane RunViewModel::WidestPlaneOfRun() const {
    if (!widest_) {
        // Two routes are seen in the plane the reference spreads most, as
        // BuildRouteMap does by itself.
        if (Comparing()) {
            widest_ = pictures::WidestPlane(reference_->trace);
        } else {
            widest_ = run_ != nullptr ? pictures::WidestPlane(run_->trace) : pictures::MapPlane::XY;
        }
    }
    return *widest_;
}

pictures::MapPlane RunViewModel::ShownPlane() const {
    // The argument of value_or is evaluated in any case, so the widest plane is worked out once
    // even under a fixed choice.
    return ChosenPlane(plane_).value_or(WidestPlaneOfRun());
}

std::string RunViewModel::PlaneChoiceName(PlaneChoice choice) const {
    if (const std::optional<pictures::MapPlane> chosen = ChosenPlane(choice)) {
        return pictures::PlaneName(*chosen);
    }
    // This name includes the plane found for the current run, so a list showing it has to ask
    // again after the run or the reference changes.
    return FilledText(Tr(run_view_text::kWidestSpread), {pictures::PlaneName(WidestPlaneOfRun())});
}

const std::optional<HoverReadout>& RunViewModel::HoverAt(double x, double y) {
    // Cleared before any test, so each early return below means no read-out.
    hover_.reset();
    // The compared graph's x is the distance along each run's own route, not
    // a tick: there is no one frame to read out.
    if (CurrentState() != State::Loaded || Comparing()) {
        return hover_;
    }
    const pictures::SpeedGraph& graph = Graph();
    if (!graph.hasFrames || !graph.geometry.Contains(x, y)) {
        return hover_;
    }
    const std::int32_t tick = graph.geometry.TickAtX(x);
    // The read-out is placed at this frame's own x, not the mouse's, so the cursor line sits on a
    // tick.
    const TraceFrame* frame = FrameAtTick(run_->trace, tick);
    if (frame == nullptr) {
        return hover_;
    }
    hover_ = ReadoutOf(*frame);
    return hover_;
}

HoverReadout RunViewModel::ReadoutOf(const TraceFrame& frame) {
    const pictures::SpeedGraph& graph = Graph();
    HoverReadout readout;
    readout.tick = frame.tick;
    readout.seconds = graph.geometry.SecondsOfTick(frame.tick);
    readout.speed = frame.speed;
    readout.kind = frame.kind;
    readout.graphX = graph.geometry.XOfTick(frame.tick);
    readout.text = FilledText(Tr(run_view_text::kReadout), {pictures::NumberLabel(readout.seconds, 2),
                                                        pictures::NumberLabel(frame.speed, 1),
                                                        std::to_string(frame.tick)});
    if (frame.kind != FrameKind::Step) {
        readout.text += "   ";
        readout.text += KindWords(frame.kind);
    }
    // Asking for the map builds it if needed, so the first move over the graph can cost a map as
    // well.
    const pictures::RouteMap& map = Map();
    if (map.hasFrames && pictures::IsMapped(frame.position)) {
        readout.mapPoint = map.geometry.ToPicture(frame.position);
    }
    return readout;
}

const std::optional<HoverReadout>& RunViewModel::MoveHover(ReadoutMove move) {
    if (CurrentState() != State::Loaded || Comparing()) {
        hover_.reset();
        return hover_;
    }
    const pictures::SpeedGraph& graph = Graph();
    const RaceTrace& trace = run_->trace;
    if (!graph.hasFrames || trace.empty()) {
        hover_.reset();
        return hover_;
    }
    // The frames plotted: the graph's ticks that the trace holds.
    const std::int64_t first = std::max<std::int64_t>(graph.geometry.firstTick, trace.front().tick);
    const std::int64_t last = std::min<std::int64_t>(graph.geometry.lastTick, trace.back().tick);
    if (first > last) {
        hover_.reset();
        return hover_;
    }
    std::int64_t tick = first;
    const auto from = [&](std::int64_t steps) {
        return hover_ ? std::int64_t {hover_->tick} + steps : first;
    };
    switch (move) {
    case ReadoutMove::Back: tick = from(-1); break;
    case ReadoutMove::Forward: tick = from(1); break;
    case ReadoutMove::TenBack: tick = from(-10); break;
    case ReadoutMove::TenForward: tick = from(10); break;
    case ReadoutMove::Start: tick = first; break;
    case ReadoutMove::Finish: tick = last; break;
    }
    // With a last tick of 500, ten forward from 495 gives 505 and is brought back to 500. The
    // result lies within the trace's own ticks, so it fits the 32-bit cast.
    tick = std::clamp(tick, first, last);
    const TraceFrame* frame = FrameAtTick(trace, static_cast<std::int32_t>(tick));
    // A tick without a frame drops the read-out, and the next step then starts from the first tick
    // again.
    if (frame == nullptr) {
        hover_.reset();
        return hover_;
    }
    hover_ = ReadoutOf(*frame);
    return hover_;
}

// A read-out exists only for a loaded run shown alone, since a new run or reference clears it, so
// no state is checked here.
pictures::Picture RunViewModel::Overlay(RunPicture which) {
    if (!hover_ || which == RunPicture::Delta) {
        return pictures::Picture {};
    }
    if (which == RunPicture::Graph) {
        return pictures::GraphCursor(Graph(), hover_->graphX, hover_->speed, hover_->tick);
    }
    if (!hover_->mapPoint) {
        return pictures::Picture {};
    }
    return pictures::RiderOnMap(Map(), *hover_->mapPoint, hover_->tick);
}

// The folder stays in the name, so the dialog proposes a place beside the race file.
std::string RunViewModel::ProposedPictureName() const {
    if (run_ == nullptr) {
        return "run.png";
    }
    return std::string(WithoutExtension(run_->path)) + ".png";
}

PicturePaths RunViewModel::PicturePathsFor(const std::string& chosen, PictureFormat filterFormat) {
    PicturePaths paths;
    // The filter's format is a default that a typed ending overrides: "pic.SVG" under the PNG
    // filter gives "pic-graph.svg", with the ending in lower case. An ending that does not look
    // like an extension stays in the stem.
    paths.format = filterFormat;
    std::string stem = chosen;
    const std::string_view chosenExtension = ExtensionOf(chosen);
    if (EqualsIgnoringAsciiCase(chosenExtension, ".png")) {
        paths.format = PictureFormat::Png;
        stem = WithoutExtension(chosen);
    } else if (EqualsIgnoringAsciiCase(chosenExtension, ".svg")) {
        paths.format = PictureFormat::Svg;
        stem = WithoutExtension(chosen);
    } else if (LooksLikeAnExtension(chosenExtension)) {
        // Neither PNG nor SVG (pic.jpg): the filter's extension replaces it.
        stem = WithoutExtension(chosen);
    }
    const char* extension = paths.format == PictureFormat::Svg ? ".svg" : ".png";
    paths.graph = stem + "-graph" + extension;
    paths.map = stem + "-map" + extension;
    // Filled in whether or not runs are compared; SavePictures uses it only while comparing.
    paths.delta = stem + "-delta" + extension;
    return paths;
}

SaveOutcome SavePictures(RunViewModel& model, const PicturePaths& paths, const PngEncoder& encodePng) {
    SaveOutcome outcome;
    if (model.CurrentState() != RunViewModel::State::Loaded) {
        outcome.message = model.Message();
        return outcome;
    }
    // A PNG is the binding's to encode; a picture it cannot encode is a
    // failed write, and no file of that name is touched.
    const auto save = [&](const pictures::Picture& picture, const std::string& path) {
        if (paths.format == PictureFormat::Svg) {
            return WriteWholeFile(path, pictures::PictureToSvg(picture));
        }
        const std::optional<std::string> png = encodePng(picture);
        if (!png) {
            return FileWriteOutcome {FileWriteStatus::CannotWrite, path};
        }
        return WriteWholeFile(path, *png);
    };
    // Graph() and Map() give the pictures at the view's current size, building them if needed; the
    // read-out's overlay is not part of them. If the map fails after this, the graph's file stays
    // written.
    if (const FileWriteOutcome written = save(model.Graph().picture, paths.graph); !written.Written()) {
        outcome.message = written.FailureLine();
        return outcome;
    }
    if (const FileWriteOutcome written = save(model.Map().picture, paths.map); !written.Written()) {
        outcome.message = written.FailureLine();
        return outcome;
    }
    outcome.saved = true;
    if (!model.Comparing()) {
        outcome.message = FilledText(Tr(run_view_text::kSavedTwo), {paths.graph, paths.map});
        return outcome;
    }
    if (const FileWriteOutcome written = save(model.Delta().picture, paths.delta); !written.Written()) {
        // Takes back the success set after the first two files: while comparing, all three must be
        // written, though the two already there remain.
        outcome.saved = false;
        outcome.message = written.FailureLine();
        return outcome;
    }
    outcome.message = FilledText(Tr(run_view_text::kSavedThree), {paths.graph, paths.map, paths.delta});
    return outcome;
}

}  // namespace kolvari
