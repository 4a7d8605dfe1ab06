#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/race_trace.h"
#include "compare/run_alignment.h"
#include "pictures/compared_pictures.h"
#include "pictures/picture_model.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "ui/main_commands.h"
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

// A picture's model as built, of the kind its RunPicture says.
using BuiltPicture = std::variant<pictures::SpeedGraph, pictures::RouteMap, pictures::DeltaGraph>;

// One picture to build, apart from the model: `build` holds shared copies of
// everything it reads but the run shown, which is not changed while a task
// runs (RunViewCommands::RunChanging), so it may run on another thread. Its
// result is for the model's `generation` of that picture; a later change
// makes it stale (see Install).
struct PictureTask {
    RunPicture which = RunPicture::Graph;
    std::uint64_t generation = 0;
    std::function<BuiltPicture()> build;
};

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
    enum class State : std::uint8_t {
        NothingOpened,  // no race file opened since the program started
        LoadFailed,     // the last one did not load: no pictures
        Loaded,         // the pictures of the last one
    };

    // Shows `run` (the commands' LastRun, kept by reference): call it again
    // whenever the run changed. Forgets the mouse position.
    void ShowRun(const LastRun& run);

    State CurrentState() const;
    // The window's title, naming the file shown.
    std::string Caption() const;
    // The race file's path; empty when nothing was opened.
    std::string FilePath() const;
    // Plain words when there are no pictures to show (empty when Loaded).
    std::string Message() const;

    // The sizes the pictures are drawn at, in pixels. A change forgets the
    // mouse position.
    void SetGraphSize(int width, int height);
    void SetMapSize(int width, int height);
    void SetDeltaSize(int width, int height);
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
    const pictures::Picture* Built(RunPicture which) const;
    // Whether a picture of the run, comparison and plane shown was built
    // (perhaps at another size): one a window may stretch while the new one
    // is built.
    bool BuiltBefore(RunPicture which) const { return builtBefore_[static_cast<std::size_t>(which)]; }
    // Counts the changes of the picture: a task of an older count is stale.
    std::uint64_t Generation(RunPicture which) const { return generations_[static_cast<std::size_t>(which)]; }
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
    // Replaces the builders of the two-run pictures (tests).
    void UseComparedPictureBuilders(ComparedPictureBuilders builders);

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
    const std::optional<HoverReadout>& Hover() const { return hover_; }
    // What the windows draw over the pictures for the read-out: a cursor line
    // and point on the graph, the rider's point on the map. Empty pictures
    // without a read-out.
    pictures::Picture GraphOverlay();
    pictures::Picture MapOverlay();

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
    // Builds `which` here and now unless it is built.
    void BuildNow(RunPicture which);
    pictures::MapPlane WidestPlaneOfRun() const;
    // Comparing, and the run shown loaded: the two-run pictures are drawn.
    bool ComparisonShown() const;
    // Compares the run with the reference once for each change of either:
    // the alignment by distance, the split table and the tracks' line are
    // kept until the next one.
    void UpdateComparison();

    // The commands' run, read by tasks too: no task runs while it changes
    // (see RunViewCommands::RunChanging).
    const LastRun* run_ = nullptr;
    PlaneChoice plane_ = PlaneChoice::Widest;
    int graphWidth_ = 640;
    int graphHeight_ = 300;
    int mapWidth_ = 640;
    int mapHeight_ = 400;
    int deltaWidth_ = 640;
    int deltaHeight_ = 240;
    std::optional<pictures::SpeedGraph> graph_;
    std::optional<pictures::RouteMap> map_;
    std::optional<pictures::DeltaGraph> delta_;
    // Counts the changes of each picture (Graph, Map, Delta), for tasks.
    std::uint64_t generations_[3] = {0, 0, 0};
    // Whether one of each was built since the run, comparison or plane changed.
    bool builtBefore_[3] = {false, false, false};
    // The two runs lined up, worked out once a run and reference.
    std::shared_ptr<const RunAlignment> alignment_;
    // Worked out once a run, of the reference while comparing.
    mutable std::optional<pictures::MapPlane> widest_;
    std::optional<HoverReadout> hover_;
    std::shared_ptr<const ReferenceRun> reference_;
    std::string compareFailure_;
    std::string splitTableText_;     // of the comparison shown, else empty
    std::string differentTracks_;    // of the comparison shown, else empty
    // The pictures' and the split table's words in the windows' language;
    // the pictures' shared with the tasks that build them.
    std::shared_ptr<const pictures::PictureTexts> pictureTexts_ =
        std::make_shared<const pictures::PictureTexts>(TranslatedPictureTexts(WindowTranslation()));
    ComparisonLabels comparisonLabels_ = TranslatedComparisonLabels(WindowTranslation());
    ComparedPictureBuilders comparedBuilders_ = ComparedPictureBuilders::Drawn();
};

// How a save went, and the line that says so: "Saved A and B" ("Saved A, B
// and C" while comparing), or the report's "Can't create file PATH" / "Can't
// write file PATH".
struct SaveOutcome {
    bool saved = false;
    std::string message;
};

// Writes a PNG file of a picture; false when it could not be written. The
// binding's, through its toolkit.
using PngWriter = std::function<bool(const pictures::Picture& picture, const std::string& path)>;

// Writes the graph, then the map, then while comparing the time delta, to
// `paths` (existing files are replaced); stops at the first file that fails. SVG is written here, PNG by `writePng`.
SaveOutcome SavePictures(RunViewModel& model, const PicturePaths& paths, const PngWriter& writePng);

}  // namespace kolvari
