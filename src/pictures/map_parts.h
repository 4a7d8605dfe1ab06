#pragma once

#include <limits>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analysis/position.h"
#include "analysis/race_trace.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_model.h"

namespace kolvari::pictures {

// The parts of the route map: the extent and the fit, the route line, the scale bar.

// "x to the right, y up" for the plane, from `text` ("%1 to the right, %2 up").
std::string PlaneAxesText(MapPlane plane, const std::string& text);

// The range of values seen.
struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void Add(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool Empty() const { return low > high; }
    double Span() const { return high > low ? high - low : 0.0; }
};

// Equal scale on both axes: the largest at which the extents fit the plot
// with 12 pixels to spare on each side, their middle at the plot's centre.
void FitToPlot(MapGeometry& geometry, const Extent& across, const Extent& up);

// The map's plot: white, outlined.
Rectangle MapPlot(const MapGeometry& geometry);

// A run of more frames than this draws its route as a long route (see
// RouteLine::ThinAsLongRoute); far more than any golden picture's run.
inline constexpr std::size_t kLongRouteFrames = 100000;

// The route, thinned to the pixels it covers: a point that falls in the same
// pixel as the last one kept (in the same colour) is dropped. It breaks at
// every distance break and every position left out, and is cut into one piece
// per run of the same colour band, or drawn in one colour throughout.
class RouteLine {
public:
    // Coloured by speed band.
    RouteLine(const MapGeometry& geometry, double topSpeed);
    // In `colour` throughout.
    RouteLine(const MapGeometry& geometry, Colour colour);

    // Thins further, to what the pixels can show of a route of millions of
    // frames: a point in the pixel of the last one kept is dropped whatever
    // its colour (the colour changes at the next pixel), and a step from one
    // pixel to another that was drawn before in the same colour is not drawn
    // again (a route ridden round and round is drawn once).
    void ThinAsLongRoute() { long_ = true; }

    void Add(const TraceFrame& frame);
    Polyline Finish();

private:
    void EndPiece();
    // Long routes: whether the step from `from` to `to` in `band` was drawn
    // before; notes it as drawn.
    bool DrawnBefore(Point from, Point to, int band);

    const MapGeometry& geometry_;
    double topSpeed_ = 1.0;
    std::optional<Colour> colour_;
    Polyline line_;
    std::vector<Point> piece_;
    bool inPiece_ = false;
    int band_ = 0;
    bool hasPrevious_ = false;
    Point previous_;
    bool previousDropped_ = false;
    Point lastKept_;
    bool long_ = false;
    std::unordered_set<std::uint64_t> drawnSteps_;   // long routes only
};

// A scale bar of a round length in metres at the plot's left, at height `y`,
// labelled by `metres` ("%1 m").
void AddScaleBar(Picture& picture, const MapGeometry& geometry, double y, const std::string& metres);

}  // namespace kolvari::pictures
