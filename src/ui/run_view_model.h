#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/race_trace.h"
#include "compare/run_alignment.h"
#include "pictures/drawn_runs.h"
#include "pictures/time_delta_graph.h"
#include "pictures/picture_model.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "ui/loaded_run.h"
#include "ui/run_comparison_view.h"
#include "ui/translated_texts.h"

namespace kolvari {

// The run view: a second window showing the speed graph above and the route
// map below for the race file last opened in the main window. This is what
// it shows and does apart from any toolkit; each binding draws the pictures
// (their models, see src/pictures) at the sizes it gives here, and passes the
// mouse and the dialogs' answers in. Texts are 8-bit like the rest of the
// window (paths in the file system's encoding); the pictures' text is UTF-8.
//
// The shown run can be compared with a reference race file: the graph and the
// map then show both runs, a third picture the time delta over distance, and
// a split table goes beside them. The reference stays while the main window
// opens run after run, so each is checked against the same guide.

// The plane the map is seen in: the widest one, or one the user chose.
enum class PlaneChoice : std::uint8_t { Widest, XY, XZ, YZ };

enum class PictureFormat : std::uint8_t { Png, Svg };

// The three pictures of the run view.
enum class RunPicture : std::uint8_t { Graph, Map, Delta };
inline constexpr std::size_t kRunPictures = 3;

// A picture's model as built, of the kind its RunPicture says.
using BuiltPicture = std::variant<pictures::SpeedGraph, pictures::RouteMap, pictures::DeltaGraph>;

// The picture every built model holds.
const pictures::Picture& PictureOf(const BuiltPicture& built);

// What one picture is asked for apart from the runs: its size in pixels and,
// for the map, the plane.
struct PictureRequest {
    int width = 0;
    int height = 0;
    pictures::MapPlane plane = pictures::MapPlane::XY;
};

// The one builder of each picture, for one run or a run and its reference
// (the reference first); the run view takes the pictures' own unless told
// otherwise (tests record what each is asked for).
struct PictureBuilders {
    std::function<pictures::SpeedGraph(const pictures::DrawnRuns& runs, const PictureRequest& request)> graph;
    std::function<pictures::RouteMap(const pictures::DrawnRuns& runs, const PictureRequest& request)> map;
    // One run alone has no time delta to show: an empty picture.
    std::function<pictures::DeltaGraph(const pictures::DrawnRuns& runs, const PictureRequest& request)> delta;

    // BuildSpeedGraph, BuildRouteMap and BuildTimeDeltaGraph.
    static PictureBuilders Drawn();
};

// The runs one set of pictures is drawn from, held by every task that draws
// them: the run shown (none before the first is opened) and, while
// comparing a loaded run, the reference with how the two were lined up.
struct DrawnSet {
    SharedRun run;
    SharedRun reference;
    std::shared_ptr<const RunAlignment> alignment;
    std::shared_ptr<const pictures::PictureTexts> texts;

    // The runs as the pictures' builders take them, pointing into this set.
    pictures::DrawnRuns Runs() const;
};

// One picture to build, apart from the model: it holds everything it reads,
// so it may run on another thread while the model changes or goes. Its
// result is for the model's `generation` of that picture; a later change
// makes it stale (see Install).
struct PictureTask {
    RunPicture which = RunPicture::Graph;
    std::uint64_t generation = 0;
    std::function<BuiltPicture()> build;
};

// Everything that belongs to one picture of the view: the size it is drawn
// at, its model once built, the count of its changes, and what the window
// was handed of it (a drawing made in the background, the last one to stand
// in while the next is built, a build that failed).
struct PictureSlot {
    PictureRequest request;
    std::optional<BuiltPicture> built;   // at this size and plane
    // Counts the changes of the picture: a task of an older count is stale.
    std::uint64_t generation = 0;
    // One was built since the run, comparison or plane changed.
    bool builtBefore = false;
    // The generation whose background build failed: it is not started again
    // (the error box said why).
    std::optional<std::uint64_t> failed;
    // The binding's drawing of `built`, when made in the background, and of
    // which generation.
    std::any drawing;
    std::uint64_t drawnGeneration = 0;
    // The last drawing made, shown stretched while the next is built.
    std::any standin;

    // The picture when built, else nullptr.
    const pictures::Picture* Built() const { return built ? &PictureOf(*built) : nullptr; }
};

// A key's move of the read-out along the speed graph.
enum class ReadoutMove { Back, Forward, TenBack, TenForward, Start, Finish };

// What the mouse points at on the speed graph.
struct HoverReadout {
    std::int32_t tick = 0;
    double seconds = 0.0;          // race time, 0 at the start
    float speed = 0.0f;            // km/h as the rules computed it
    FrameKind kind = FrameKind::NoStep;
    double graphX = 0.0;           // the frame's x on the graph
    // "12.34 s   56.7 km/h   tick 1576", with the frame's kind after it
    // unless it is an ordinary step.
    std::string text;
    // Where the rider was on the map; none when the position is incomplete.
    std::optional<pictures::Point> mapPoint;
};

// The files "Save picture..." writes: the graph and the map, and the time
// delta too while comparing.
struct PicturePaths {
    PictureFormat format = PictureFormat::Png;
    std::string graph;
    std::string map;
    std::string delta;
};

class RunViewModel {
public:
    RunViewModel();

    enum class State : std::uint8_t {
        NothingOpened,  // no race file opened since the program started
        LoadFailed,     // the last one did not load: no pictures
        Loaded,         // the pictures of the last one
    };

    // Shows `run` (nullptr: nothing opened yet). Forgets the mouse position.
    void ShowRun(SharedRun run);

    State CurrentState() const;
    // The window's title, naming the file shown.
    std::string Caption() const;
    // The race file's path; empty when nothing was opened.
    std::string FilePath() const;
    // Plain words when there are no pictures to show (empty when Loaded).
    std::string Message() const;

    // The sizes the pictures are drawn at, in pixels. A change forgets the
    // mouse position.
    void SetSize(RunPicture which, int width, int height);
    void SetGraphSize(int width, int height) { SetSize(RunPicture::Graph, width, height); }
    void SetMapSize(int width, int height) { SetSize(RunPicture::Map, width, height); }
    void SetDeltaSize(int width, int height) { SetSize(RunPicture::Delta, width, height); }
    // The pictures of the run shown, built when first asked for after a
    // change. Only meaningful when Loaded. While comparing, the graph is the
    // speed of both runs over distance and the map shows both routes.
    const pictures::SpeedGraph& Graph();
    const pictures::RouteMap& Map();
    // The time delta of the run against the reference over distance; an
    // empty picture unless comparing a loaded run.
    const pictures::DeltaGraph& Delta();

    // The picture as a task to run elsewhere (any thread), none when it is
    // built already; Install puts its result in place.
    std::optional<PictureTask> TaskFor(RunPicture which) const;
    // Puts a task's result in place; false, and nothing changes, when the
    // picture changed since the task was made (or is built already).
    bool Install(RunPicture which, std::uint64_t generation, BuiltPicture built);
    // The picture when built at its current size and plane, else nullptr.
    const pictures::Picture* Built(RunPicture which) const { return Slot(which).Built(); }
    // The picture built here and now unless it is built.
    const pictures::Picture& Picture(RunPicture which);
    // Whether a picture of the run, comparison and plane shown was built
    // (perhaps at another size): one a window may stretch while the new one
    // is built.
    bool BuiltBefore(RunPicture which) const { return Slot(which).builtBefore; }
    // Counts the changes of the picture: a task of an older count is stale.
    std::uint64_t Generation(RunPicture which) const { return Slot(which).generation; }
    // Everything the view keeps of one picture.
    const PictureSlot& Slot(RunPicture which) const { return slots_[static_cast<std::size_t>(which)]; }
    PictureSlot& Slot(RunPicture which) { return slots_[static_cast<std::size_t>(which)]; }
    // Frames of the runs the pictures are drawn from (with the reference's).
    std::size_t FramesDrawn() const;

    // "Compare with...": loads the race file at `path` as the reference the
    // shown run is compared with (it may be the run's own file). False when
    // it does not load: the comparison is then as it was, and
    // ComparisonMessage() says why.
    bool CompareWith(const std::string& path);
    // "Clear comparison": back to the one run.
    void ClearComparison();
    bool Comparing() const { return reference_ != nullptr; }
    // The reference's path; empty when not comparing.
    std::string ReferencePath() const;
    // The line shown about the comparison: why the last "Compare with..."
    // failed (until the next one, a clear or another run), else the warning
    // that the two runs were recorded on different tracks, else empty.
    std::string ComparisonMessage() const;
    // The split table and the figures side by side (ComparisonText, with the
    // user's decimal separator as in the report); empty unless comparing a
    // loaded run.
    const std::string& SplitTableText() const { return splitTableText_; }
    // Replaces the builders of the pictures (tests).
    void UsePictureBuilders(PictureBuilders builders);

    void ChoosePlane(PlaneChoice choice);
    PlaneChoice Plane() const { return plane_; }
    // The plane the map shows now (the widest one resolved).
    pictures::MapPlane ShownPlane() const;
    // The choice's name for a list: "Widest spread (x-y)", "x-y", ...
    std::string PlaneChoiceName(PlaneChoice choice) const;

    // The mouse at (x, y) on the graph picture: a read-out when it is over
    // the plot, else none. None while comparing: that graph's x is the
    // distance along each run's route, not a tick. Leave() forgets it.
    const std::optional<HoverReadout>& HoverAt(double x, double y);
    void Leave() { hover_.reset(); }
    // The read-out moved by the keys along the graph's frames: one frame or
    // ten either way, or to the first or the last one plotted; from none, a
    // step starts at the first. None while comparing, as for the mouse.
    const std::optional<HoverReadout>& MoveHover(ReadoutMove move);
    const std::optional<HoverReadout>& Hover() const { return hover_; }
    // What the windows draw over a picture for the read-out: a cursor line
    // and point on the graph, the rider's point on the map. An empty picture
    // without a read-out, and for the time delta.
    pictures::Picture Overlay(RunPicture which);

    // "Save picture...": the name the dialog proposes (the race file's path
    // with ".png" in place of its extension), and the files written for the
    // name chosen: NAME-graph.EXT, NAME-map.EXT and, while comparing,
    // NAME-delta.EXT, the format taken from the name's extension (.png or
    // .svg, any case) or else from the dialog's filter, whose extension then
    // takes the place of any other (pic.jpg writes pic-graph.png).
    std::string ProposedPictureName() const;
    static PicturePaths PicturePathsFor(const std::string& chosen, PictureFormat filterFormat);

private:
    void Invalidate();
    // Forgets one picture (its size or plane changed).
    void Reset(RunPicture which);
    // The runs the pictures are drawn from now.
    std::shared_ptr<const DrawnSet> Drawn() const;
    pictures::MapPlane WidestPlaneOfRun() const;
    // Comparing, and the run shown loaded: the two-run pictures are drawn.
    bool ComparisonShown() const;
    // Compares the run with the reference once for each change of either:
    // the alignment by distance, the split table and the tracks' line are
    // kept until the next one.
    void UpdateComparison();

    SharedRun run_;
    PlaneChoice plane_ = PlaneChoice::Widest;
    PictureSlot slots_[kRunPictures];
    // The two runs lined up, worked out once a run and reference.
    std::shared_ptr<const RunAlignment> alignment_;
    // Worked out once a run, of the reference while comparing.
    mutable std::optional<pictures::MapPlane> widest_;
    std::optional<HoverReadout> hover_;
    // The read-out of `frame` of the run, drawn on the graph.
    HoverReadout ReadoutOf(const TraceFrame& frame);
    SharedRun reference_;
    std::string compareFailure_;
    std::string splitTableText_;     // of the comparison shown, else empty
    std::string differentTracks_;    // of the comparison shown, else empty
    // The pictures' and the split table's words in the windows' language;
    // the pictures' shared with the tasks that build them.
    std::shared_ptr<const pictures::PictureTexts> pictureTexts_ =
        std::make_shared<const pictures::PictureTexts>(TranslatedPictureTexts(WindowTranslation()));
    ComparisonLabels comparisonLabels_ = TranslatedComparisonLabels(WindowTranslation());
    // The builder of each picture, taking the runs and the request.
    std::function<BuiltPicture(const pictures::DrawnRuns&, const PictureRequest&)> builders_[kRunPictures];
};

// How a save went, and the line that says so: "Saved A and B" ("Saved A, B
// and C" while comparing), or the report's "Can't create file PATH" / "Can't
// write file PATH".
struct SaveOutcome {
    bool saved = false;
    std::string message;
};

// The bytes of a PNG file of a picture, none when it could not be encoded:
// the binding's, through its toolkit.
using PngEncoder = std::function<std::optional<std::string>(const pictures::Picture& picture)>;

// Writes the graph, then the map, then while comparing the time delta, to
// `paths` (existing files are replaced, each whole or not at all); stops at
// the first file that fails. SVG is made here, PNG by `encodePng`.
SaveOutcome SavePictures(RunViewModel& model, const PicturePaths& paths, const PngEncoder& encodePng);

}  // namespace kolvari
