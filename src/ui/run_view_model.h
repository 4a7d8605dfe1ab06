#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/race_trace.h"
#include "pictures/picture_model.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "ui/main_commands.h"

namespace kolvari {

// The run view: a second window showing the speed graph above and the route
// map below for the race file last opened in the main window. This is what
// it shows and does apart from any toolkit; each binding draws the pictures
// (their models, see src/pictures) at the sizes it gives here, and passes the
// mouse and the dialogs' answers in. Texts are 8-bit like the rest of the
// window (paths in the file system's encoding); the pictures' text is UTF-8.

// The plane the map is seen in: the widest one, or one the user chose.
enum class PlaneChoice : std::uint8_t { Widest, XY, XZ, YZ };

enum class PictureFormat : std::uint8_t { Png, Svg };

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

// The two files "Save picture..." writes.
struct PicturePaths {
    PictureFormat format = PictureFormat::Png;
    std::string graph;
    std::string map;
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
    // The pictures of the run shown, built when first asked for after a
    // change. Only meaningful when Loaded.
    const pictures::SpeedGraph& Graph();
    const pictures::RouteMap& Map();

    void ChoosePlane(PlaneChoice choice);
    PlaneChoice Plane() const { return plane_; }
    // The plane the map shows now (the widest one resolved).
    pictures::MapPlane ShownPlane() const;
    // The choice's name for a list: "Widest spread (x-y)", "x-y", ...
    std::string PlaneChoiceName(PlaneChoice choice) const;

    // The mouse at (x, y) on the graph picture: a read-out when it is over
    // the plot, else none. Leave() forgets it.
    const std::optional<HoverReadout>& HoverAt(double x, double y);
    void Leave() { hover_.reset(); }
    const std::optional<HoverReadout>& Hover() const { return hover_; }
    // What the windows draw over the pictures for the read-out: a cursor line
    // and point on the graph, the rider's point on the map. Empty pictures
    // without a read-out.
    pictures::Picture GraphOverlay();
    pictures::Picture MapOverlay();

    // "Save picture...": the name the dialog proposes (the race file's path
    // with ".png" in place of its extension), and the two files written for
    // the name chosen: NAME-graph.EXT and NAME-map.EXT, the format taken from
    // the name's extension (.png or .svg, any case) or else from the dialog's
    // filter, whose extension is then added.
    std::string ProposedPictureName() const;
    static PicturePaths PicturePathsFor(const std::string& chosen, PictureFormat filterFormat);

private:
    void Invalidate();
    pictures::MapPlane WidestPlaneOfRun() const;

    const LastRun* run_ = nullptr;
    PlaneChoice plane_ = PlaneChoice::Widest;
    int graphWidth_ = 640;
    int graphHeight_ = 300;
    int mapWidth_ = 640;
    int mapHeight_ = 400;
    std::optional<pictures::SpeedGraph> graph_;
    std::optional<pictures::RouteMap> map_;
    mutable std::optional<pictures::MapPlane> widest_;  // worked out once a run
    std::optional<HoverReadout> hover_;
};

// How a save went, and the line that says so: "Saved A and B", or the
// report's "Can't create file PATH" / "Can't write file PATH".
struct SaveOutcome {
    bool saved = false;
    std::string message;
};

// Writes a PNG file of a picture; false when it could not be written. The
// binding's, through its toolkit.
using PngWriter = std::function<bool(const pictures::Picture& picture, const std::string& path)>;

// Writes the graph, then the map, to `paths` (existing files are replaced);
// stops at the first file that fails. SVG is written here, PNG by `writePng`.
SaveOutcome SavePictures(RunViewModel& model, const PicturePaths& paths, const PngWriter& writePng);

}  // namespace kolvari
