#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kolvari::pictures {

// A picture as a list of drawing primitives in picture coordinates: pixels,
// origin at the top left, y growing downwards. Each renderer (the SVG writer,
// QPainter, GDI+) walks the list once and draws every item as it stands; all
// layout (scales, thinning, where a label goes) is decided here, not there.

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Colour&) const = default;
};

struct Point {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const Point&) const = default;
};

// What an item stands for. The SVG writer writes it as the element's class;
// the names of the marks, the speed line and the route are a contract other
// tools and style sheets rely on (see RoleClass).
enum class Role : std::uint8_t {
    Background,
    PlotArea,
    Grid,
    Axis,
    AxisLabel,
    Title,
    Legend,
    Message,     // says why there is nothing to draw
    Speed,       // the speed line
    Spike,       // a speed kept out of the maximum, drawn apart from the line
    Route,       // the route on the map
    Start,
    Checkpoint,
    Finish,
    DistanceBreak,
    SpeedBreak,
    MarkLabel,   // the word beside a start, checkpoint or finish line
    ScaleBar,
    ColourKey,
    Cursor,      // where the mouse points, drawn by the windows only
    TimeDelta,   // the run's time minus the reference's over distance
};

// The class name of `role` ("speed", "distance-break", ...).
const char* RoleClass(Role role);

// What every item carries besides its drawing: its role, the tick of the
// frame it marks (marks only), the run it belongs to (1; a second run laid
// over the first is 2) and, for a mark that stands for several merged into
// one (see MarkMerger), how many: its tick is then the first of theirs.
struct Semantics {
    Role role = Role::Background;
    bool hasTick = false;
    std::int32_t tick = 0;
    int run = 1;
    std::int32_t count = 0;   // 0: a mark of its own, not merged
};

// One connected piece of a polyline, in one colour.
struct PolylinePart {
    Colour colour;
    std::vector<Point> points;
};

// Lines of one width made of pieces; a gap between pieces is not drawn. The
// speed line is one colour, the route one colour per speed band.
struct Polyline {
    Semantics meaning;
    double width = 1.0;
    bool dashed = false;
    std::vector<PolylinePart> parts;
};

enum class MarkerShape : std::uint8_t {
    Circle,
    Square,
    Diamond,
    TriangleDown,
    TriangleUp,
};

// A symbol of `size` pixels across, centred on `centre`.
struct Marker {
    Semantics meaning;
    Point centre;
    MarkerShape shape = MarkerShape::Circle;
    double size = 8.0;
    Colour fill;
    bool filled = true;   // false: only the outline
    Colour outline;
    double outlineWidth = 1.0;
};

enum class TextAnchor : std::uint8_t { Start, Middle, End };

// One line of UTF-8 text; `position` is on its baseline, at its start, middle
// or end as `anchor` says.
struct Text {
    Semantics meaning;
    Point position;
    std::string utf8;
    double size = 12.0;   // pixels
    bool bold = false;
    TextAnchor anchor = TextAnchor::Start;
    Colour colour;
};

// A rectangle; without fill only its outline, without outline only its fill.
struct Rectangle {
    Semantics meaning;
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool filled = true;
    Colour fill;
    bool outlined = false;
    Colour outline;
    double outlineWidth = 1.0;
};

using Item = std::variant<Rectangle, Polyline, Marker, Text>;

// Items are drawn in list order, later ones over earlier ones.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Item> items;
};

// The font families the renderers ask for, best first.
inline constexpr const char* kFontFamilies[] = {"DejaVu Sans", "Liberation Sans", "Arial", "Tahoma",
                                                "Microsoft Sans Serif"};

}  // namespace kolvari::pictures
