#pragma once

#include <cstdint>

#include "pictures/picture_model.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"

namespace kolvari::pictures {

// What a window draws over the pictures of one run while the mouse reads the
// speed graph out: pictures of the same size as the one they go over, drawn
// in the look of picture_style.h like every other mark.

// Over `graph`: a vertical line through the plot at `x` and a ring on the
// speed line at `speed` (km/h), for the frame of `tick`.
Picture GraphCursor(const SpeedGraph& graph, double x, float speed, std::int32_t tick);

// Over `map`: a ring where the rider was at `tick`, at `where` on the map.
Picture RiderOnMap(const RouteMap& map, Point where, std::int32_t tick);

}  // namespace kolvari::pictures
