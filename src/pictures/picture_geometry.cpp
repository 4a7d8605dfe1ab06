/*
 * Converts between run data and picture pixels: GraphGeometry maps ticks and speeds linearly onto
 * its plot and an x back to a tick, while MapGeometry projects a position onto a plane and scales
 * it about the plot's centre. The tick span, plotWidth and topSpeed serve as divisors, so they
 * must be set and above zero before the conversions are used.
 */
#include "pictures/picture_geometry.h"

#include <algorithm>
#include <cmath>

namespace kolvari::pictures {

double GraphGeometry::XOfTick(std::int64_t tick) const {
    // Widened to 64 bits first, since the difference of two 32-bit ticks can overflow.
    const double span = static_cast<double>(static_cast<std::int64_t>(lastTick) - firstTick);
    return plotLeft + static_cast<double>(tick - firstTick) * plotWidth / span;
}

double GraphGeometry::YOfSpeed(double speed) const {
    const double clamped = std::clamp(std::isfinite(speed) ? speed : 0.0, 0.0, topSpeed);
    // With plotTop 20, plotHeight 100 and topSpeed 200, a speed of 50 gives 20 + 100 - 25 = 95.
    return plotTop + plotHeight - clamped * plotHeight / topSpeed;
}

std::int32_t GraphGeometry::TickAtX(double x) const {
    const double span = static_cast<double>(static_cast<std::int64_t>(lastTick) - firstTick);
    const double offset = std::round((x - plotLeft) * span / plotWidth);
    // Negated so that NaN also ends at firstTick; together with the check against span this keeps
    // the cast below in range.
    if (!(offset > 0.0)) {
        return firstTick;
    }
    if (offset >= span) {
        return lastTick;
    }
    return static_cast<std::int32_t>(firstTick + static_cast<std::int64_t>(offset));
}

double GraphGeometry::SecondsOfTick(std::int64_t tick) const {
    return static_cast<double>(tick - startTick) / 100.0;
}

bool GraphGeometry::Contains(double x, double y) const {
    return x >= plotLeft && x <= plotLeft + plotWidth && y >= plotTop && y <= plotTop + plotHeight;
}

const char* PlaneName(MapPlane plane) {
    switch (plane) {
    case MapPlane::XZ:
        return "x-z";
    case MapPlane::YZ:
        return "y-z";
    case MapPlane::XY:
    default:
        return "x-y";
    }
}

std::pair<double, double> PlaneCoordinates(MapPlane plane, const Position& p) {
    switch (plane) {
    case MapPlane::XZ:
        return {p.x, p.z};
    case MapPlane::YZ:
        return {p.y, p.z};
    case MapPlane::XY:
    default:
        return {p.x, p.y};
    }
}

bool IsMapped(const Position& position) {
    return position.x != 0.0f && position.y != 0.0f && position.z != 0.0f;
}

Point MapGeometry::ToPicture(const Position& position) const {
    const auto [across, up] = PlaneCoordinates(plane, position);
    return {plotLeft + plotWidth / 2.0 + (across - centreAcross) * pixelsPerMetre,
            plotTop + plotHeight / 2.0 - (up - centreUp) * pixelsPerMetre};
}

}  // namespace kolvari::pictures
