#include "ui/run_view_model.h"

#include <utility>

#include "compare/comparison_table.h"
#include "compare/run_alignment.h"
#include "compare/run_comparison.h"
#include "pictures/number_text.h"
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

void RunViewModel::ShowRun(const LastRun& run) {
    run_ = &run;
    compareFailure_.clear();
    if (!Comparing()) {
        widest_.reset();  // while comparing, the reference's stays
    }
    UpdateComparison();
    Invalidate();
}

void RunViewModel::UpdateComparison() {
    splitTableText_.clear();
    differentTracks_.clear();
    alignment_.reset();
    if (!ComparisonShown()) {
        return;
    }
    alignment_ = std::make_shared<const RunAlignment>(
        AlignRuns(reference_->summary, reference_->trace, run_->summary, run_->trace));
    const RunComparison comparison = CompareRuns(reference_->summary, run_->summary);
    splitTableText_ = ComparisonText(comparison, RegionalDecimalSeparator(), comparisonLabels_, SystemTextLength);
    differentTracks_ = DifferentTracksLine(comparison, reference_->summary, run_->summary);
}

void RunViewModel::Invalidate() {
    for (const RunPicture which : {RunPicture::Graph, RunPicture::Map, RunPicture::Delta}) {
        Reset(which);
        // Another run or comparison: nothing of the last pictures is shown.
        builtBefore_[static_cast<std::size_t>(which)] = false;
    }
}

void RunViewModel::Reset(RunPicture which) {
    const auto index = static_cast<std::size_t>(which);
    ++generations_[index];
    switch (which) {
    case RunPicture::Graph:
        graph_.reset();
        break;
    case RunPicture::Map:
        map_.reset();
        break;
    case RunPicture::Delta:
        delta_.reset();
        break;
    }
    hover_.reset();
}

RunViewModel::State RunViewModel::CurrentState() const {
    if (run_ == nullptr || !run_->opened) {
        return State::NothingOpened;
    }
    if (run_->interrupted || !run_->outcome.Loaded()) {
        return State::LoadFailed;
    }
    return State::Loaded;
}

std::string RunViewModel::Caption() const {
    std::string caption = Tr(run_view_text::kCaption);
    if (run_ != nullptr && run_->opened) {
        caption += " - ";
        caption += FileNameOf(run_->path);
    }
    return caption;
}

std::string RunViewModel::FilePath() const { return run_ != nullptr && run_->opened ? run_->path : std::string(); }

std::string RunViewModel::Message() const {
    switch (CurrentState()) {
    case State::NothingOpened:
        return Tr(run_view_text::kNothingOpened);
    case State::LoadFailed:
        if (run_->interrupted) {
            return Tr(run_view_text::kLoadInterrupted);
        }
        return FilledText(Tr(run_view_text::kLoadFailed), {FailureLine(run_->outcome.status)});
    case State::Loaded:
        break;
    }
    return std::string();
}

void RunViewModel::SetGraphSize(int width, int height) {
    if (width != graphWidth_ || height != graphHeight_) {
        graphWidth_ = width;
        graphHeight_ = height;
        Reset(RunPicture::Graph);
    }
}

void RunViewModel::SetMapSize(int width, int height) {
    if (width != mapWidth_ || height != mapHeight_) {
        mapWidth_ = width;
        mapHeight_ = height;
        Reset(RunPicture::Map);
    }
}

void RunViewModel::SetDeltaSize(int width, int height) {
    if (width != deltaWidth_ || height != deltaHeight_) {
        deltaWidth_ = width;
        deltaHeight_ = height;
        // The time delta has no read-out: the mouse position stays.
        std::optional<HoverReadout> hover = std::move(hover_);
        Reset(RunPicture::Delta);
        hover_ = std::move(hover);
    }
}

bool RunViewModel::ComparisonShown() const { return Comparing() && CurrentState() == State::Loaded; }

std::optional<PictureTask> RunViewModel::TaskFor(RunPicture which) const {
    if (Built(which) != nullptr) {
        return std::nullopt;
    }
    PictureTask task;
    task.which = which;
    task.generation = generations_[static_cast<std::size_t>(which)];
    // What the task reads is captured by shared pointer or by value (the
    // model may change, or go, while it runs), but for the run.
    static const LastRun kNone;
    const LastRun* run = run_ != nullptr ? run_ : &kNone;
    const std::shared_ptr<const pictures::PictureTexts>& texts = pictureTexts_;
    if (ComparisonShown()) {
        const ComparedPictureBuilders& builders = comparedBuilders_;
        // The pair points into the runs, the alignment and the texts the task keeps.
        auto pair = [run, reference = reference_, alignment = alignment_, texts] {
            pictures::RunPair runs;
            runs.reference = {&reference->summary, &reference->trace,
                              pictures::RunLabel(reference->summary, reference->path, texts->noName)};
            runs.run = {&run->summary, &run->trace, pictures::RunLabel(run->summary, run->path, texts->noName)};
            runs.alignment = alignment.get();
            runs.texts = texts.get();
            return runs;
        };
        switch (which) {
        case RunPicture::Graph:
            task.build = [pair, draw = builders.graph, w = graphWidth_, h = graphHeight_] {
                return BuiltPicture(draw(pair(), w, h));
            };
            break;
        case RunPicture::Map:
            task.build = [pair, draw = builders.map, w = mapWidth_, h = mapHeight_, plane = ShownPlane()] {
                return BuiltPicture(draw(pair(), w, h, plane));
            };
            break;
        case RunPicture::Delta:
            task.build = [pair, draw = builders.delta, w = deltaWidth_, h = deltaHeight_] {
                return BuiltPicture(draw(pair(), w, h));
            };
            break;
        }
        return task;
    }
    switch (which) {
    case RunPicture::Graph:
        task.build = [run, w = graphWidth_, h = graphHeight_, texts] {
            return BuiltPicture(pictures::BuildSpeedGraph(run->summary, run->trace, w, h, texts.get()));
        };
        break;
    case RunPicture::Map:
        task.build = [run, w = mapWidth_, h = mapHeight_, plane = ShownPlane(), texts] {
            return BuiltPicture(pictures::BuildRouteMap(run->summary, run->trace, w, h, plane, texts.get()));
        };
        break;
    case RunPicture::Delta:
        task.build = [] { return BuiltPicture(pictures::DeltaGraph {}); };
        break;
    }
    return task;
}

bool RunViewModel::Install(RunPicture which, std::uint64_t generation, BuiltPicture built) {
    const auto index = static_cast<std::size_t>(which);
    if (generation != generations_[index] || Built(which) != nullptr || built.index() != index) {
        return false;
    }
    switch (which) {
    case RunPicture::Graph:
        graph_ = std::get<pictures::SpeedGraph>(std::move(built));
        break;
    case RunPicture::Map:
        map_ = std::get<pictures::RouteMap>(std::move(built));
        break;
    case RunPicture::Delta:
        delta_ = std::get<pictures::DeltaGraph>(std::move(built));
        break;
    }
    builtBefore_[index] = true;
    return true;
}

const pictures::Picture* RunViewModel::Built(RunPicture which) const {
    switch (which) {
    case RunPicture::Graph:
        return graph_ ? &graph_->picture : nullptr;
    case RunPicture::Map:
        return map_ ? &map_->picture : nullptr;
    case RunPicture::Delta:
        break;
    }
    return delta_ ? &delta_->picture : nullptr;
}

void RunViewModel::BuildNow(RunPicture which) {
    if (const std::optional<PictureTask> task = TaskFor(which)) {
        Install(task->which, task->generation, task->build());
    }
}

std::size_t RunViewModel::FramesDrawn() const {
    std::size_t frames = run_ != nullptr && CurrentState() == State::Loaded ? run_->trace.size() : 0;
    if (ComparisonShown()) {
        frames += reference_->trace.size();
    }
    return frames;
}

const pictures::SpeedGraph& RunViewModel::Graph() {
    BuildNow(RunPicture::Graph);
    return *graph_;
}

const pictures::RouteMap& RunViewModel::Map() {
    BuildNow(RunPicture::Map);
    return *map_;
}

const pictures::DeltaGraph& RunViewModel::Delta() {
    BuildNow(RunPicture::Delta);
    return *delta_;
}

bool RunViewModel::CompareWith(const std::string& path) {
    ReferenceLoad load = LoadReferenceRun(path);
    if (!load.run) {
        compareFailure_ = std::move(load.failure);
        return false;
    }
    reference_ = std::make_shared<const ReferenceRun>(std::move(*load.run));
    compareFailure_.clear();
    widest_.reset();
    UpdateComparison();
    Invalidate();
    return true;
}

void RunViewModel::ClearComparison() {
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


void RunViewModel::UseComparedPictureBuilders(ComparedPictureBuilders builders) {
    comparedBuilders_ = std::move(builders);
    Invalidate();
}

void RunViewModel::ChoosePlane(PlaneChoice choice) {
    if (choice != plane_) {
        plane_ = choice;
        Reset(RunPicture::Map);
        // The map of another plane is no picture to show scaled.
        builtBefore_[static_cast<std::size_t>(RunPicture::Map)] = false;
    }
}

pictures::MapPlane RunViewModel::WidestPlaneOfRun() const {
    if (!widest_) {
        // Two routes are seen in the plane the reference spreads most, as
        // BuildComparedRouteMap does by itself.
        if (Comparing()) {
            widest_ = pictures::WidestPlane(reference_->trace);
        } else {
            widest_ = run_ != nullptr ? pictures::WidestPlane(run_->trace) : pictures::MapPlane::XY;
        }
    }
    return *widest_;
}

pictures::MapPlane RunViewModel::ShownPlane() const {
    return ChosenPlane(plane_).value_or(WidestPlaneOfRun());
}

std::string RunViewModel::PlaneChoiceName(PlaneChoice choice) const {
    if (const std::optional<pictures::MapPlane> chosen = ChosenPlane(choice)) {
        return pictures::PlaneName(*chosen);
    }
    return FilledText(Tr(run_view_text::kWidestSpread), {pictures::PlaneName(WidestPlaneOfRun())});
}

const std::optional<HoverReadout>& RunViewModel::HoverAt(double x, double y) {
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
    const TraceFrame* frame = FrameAtTick(run_->trace, tick);
    if (frame == nullptr) {
        return hover_;
    }
    HoverReadout readout;
    readout.tick = frame->tick;
    readout.seconds = graph.geometry.SecondsOfTick(frame->tick);
    readout.speed = frame->speed;
    readout.kind = frame->kind;
    readout.graphX = graph.geometry.XOfTick(frame->tick);
    readout.text = FilledText(Tr(run_view_text::kReadout), {pictures::NumberLabel(readout.seconds, 2),
                                                        pictures::NumberLabel(frame->speed, 1),
                                                        std::to_string(frame->tick)});
    if (frame->kind != FrameKind::Step) {
        readout.text += "   ";
        readout.text += KindWords(frame->kind);
    }
    const pictures::RouteMap& map = Map();
    if (map.hasFrames && pictures::IsMapped(frame->position)) {
        readout.mapPoint = map.geometry.ToPicture(frame->position);
    }
    hover_ = std::move(readout);
    return hover_;
}

pictures::Picture RunViewModel::GraphOverlay() {
    pictures::Picture overlay;
    if (!hover_) {
        return overlay;
    }
    const pictures::SpeedGraph& graph = Graph();
    overlay.width = graph.picture.width;
    overlay.height = graph.picture.height;
    const pictures::GraphGeometry& g = graph.geometry;
    pictures::Polyline line;
    line.meaning = pictures::Semantics {pictures::Role::Cursor, true, hover_->tick, 1};
    line.width = 1.0;
    line.parts.push_back({{70, 70, 70}, {{hover_->graphX, g.plotTop}, {hover_->graphX, g.plotTop + g.plotHeight}}});
    overlay.items.emplace_back(std::move(line));
    pictures::Marker point;
    point.meaning = pictures::Semantics {pictures::Role::Cursor, true, hover_->tick, 1};
    point.centre = {hover_->graphX, g.YOfSpeed(hover_->speed)};
    point.size = 9.0;
    point.fill = {255, 255, 255};
    point.outline = {20, 20, 20};
    point.outlineWidth = 2.0;
    overlay.items.emplace_back(point);
    return overlay;
}

pictures::Picture RunViewModel::MapOverlay() {
    pictures::Picture overlay;
    if (!hover_ || !hover_->mapPoint) {
        return overlay;
    }
    const pictures::RouteMap& map = Map();
    overlay.width = map.picture.width;
    overlay.height = map.picture.height;
    pictures::Marker rider;
    rider.meaning = pictures::Semantics {pictures::Role::Cursor, true, hover_->tick, 1};
    rider.centre = *hover_->mapPoint;
    rider.size = 13.0;
    rider.fill = {255, 255, 255};
    rider.outline = {20, 20, 20};
    rider.outlineWidth = 3.0;
    overlay.items.emplace_back(rider);
    return overlay;
}

std::string RunViewModel::ProposedPictureName() const {
    if (run_ == nullptr || !run_->opened) {
        return "run.png";
    }
    return std::string(WithoutExtension(run_->path)) + ".png";
}

PicturePaths RunViewModel::PicturePathsFor(const std::string& chosen, PictureFormat filterFormat) {
    PicturePaths paths;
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
    paths.delta = stem + "-delta" + extension;
    return paths;
}

SaveOutcome SavePictures(RunViewModel& model, const PicturePaths& paths, const PngWriter& writePng) {
    SaveOutcome outcome;
    if (model.CurrentState() != RunViewModel::State::Loaded) {
        outcome.message = model.Message();
        return outcome;
    }
    // A PNG is the binding's to write; a failure there is a failed write.
    const auto save = [&](const pictures::Picture& picture, const std::string& path) {
        if (paths.format == PictureFormat::Svg) {
            return WriteWholeFile(path, pictures::PictureToSvg(picture));
        }
        return writePng(picture, path) ? FileWriteOutcome {}
                                       : FileWriteOutcome {FileWriteStatus::CannotWrite, path};
    };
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
        outcome.saved = false;
        outcome.message = written.FailureLine();
        return outcome;
    }
    outcome.message = FilledText(Tr(run_view_text::kSavedThree), {paths.graph, paths.map, paths.delta});
    return outcome;
}

}  // namespace kolvari
