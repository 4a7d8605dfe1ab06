/*
 * Builds overlay pictures that hold nothing but cursor marks. Each takes its width and height from
 * the picture it goes over, so a coordinate means the same place in both. The marks of one overlay
 * share one tick.
 */
#include "pictures/read_out_marks.h"

#include <utility>

#include "pictures/picture_style.h"

namespace kolvari::pictures {
namespace {

Semantics CursorOf(std::int32_t tick) { return Semantics {Role::Cursor, true, tick, 1}; }

// A white ring of `size` pixels across, outlined `outlineWidth` thick.
Marker CursorRing(Point centre, double size, double outlineWidth, std::int32_t tick) {
    Marker ring;
    ring.meaning = CursorOf(tick);
    ring.centre = centre;
    ring.size = size;
    ring.fill = kWhite;
    ring.outline = kCursorOutlineColour;
    ring.outlineWidth = outlineWidth;
    return ring;
}

}  // namespace

Picture GraphCursor(const SpeedGraph& graph, double x, float speed, std::int32_t tick) {
    Picture overlay;
    overlay.width = graph.picture.width;
    overlay.height = graph.picture.height;
    const GraphGeometry& g = graph.geometry;
    Polyline line;
    line.meaning = CursorOf(tick);
    line.width = kCursorLineWidth;
    line.parts.push_back({kCursorLineColour, {{x, g.plotTop}, {x, g.plotTop + g.plotHeight}}});
    overlay.items.emplace_back(std::move(line));
    // Added after the line, because later items are painted over earlier ones and the ring has to
    // stay whole where the two cross.
    overlay.items.emplace_back(CursorRing({x, g.YOfSpeed(speed)}, kCursorRingSize, kCursorRingOutline, tick));
    return overlay;
}

// `where` is used as it stands, in the map's pixels, whereas GraphCursor converts its speed
// through the graph's geometry.
Picture RiderOnMap(const RouteMap& map, Point where, std::int32_t tick) {
    Picture overlay;
    overlay.width = map.picture.width;
    overlay.height = map.picture.height;
    overlay.items.emplace_back(CursorRing(where, kRiderRingSize, kRiderRingOutline, tick));
    return overlay;
}

}  // namespace kolvari::pictures
