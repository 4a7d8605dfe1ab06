#pragma once

#include <cstdint>
#include <utility>

#include "analysis/position.h"
#include "pictures/picture_model.h"

namespace kolvari::pictures {

// Where the plots lie in their pictures and how the figures map onto them;
// the windows use the geometry to turn a mouse position into a tick or a
// place. The size limits every picture is brought into.

// Smallest and largest picture sizes; other sizes are brought into this range.
inline constexpr int kMinPictureWidth = 240;
inline constexpr int kMinPictureHeight = 160;
inline constexpr int kMaxPictureSide = 16000;

// The least size the windows show a picture at: every picture, of one run or
// two, keeps its axes, its legend and its marks' words at it. The windows'
// least sizes are made of it.
inline constexpr int kLeastViewWidth = 420;
inline constexpr int kLeastViewHeight = 200;

// Where the speed graph's plot lies in its picture and how ticks and speeds
// map onto it.
struct GraphGeometry {
    double plotLeft = 0.0;
    double plotTop = 0.0;
    double plotWidth = 1.0;
    double plotHeight = 1.0;
    std::int32_t firstTick = 0;   // at the left edge
    std::int32_t lastTick = 1;    // at the right edge
    std::int32_t startTick = 0;   // time 0
    double topSpeed = 1.0;        // km/h at the top edge

    double XOfTick(std::int64_t tick) const;
    // The speed's height, kept inside the plot.
    double YOfSpeed(double speed) const;
    // The tick under `x`, kept between firstTick and lastTick.
    std::int32_t TickAtX(double x) const;
    // Race time in seconds: 0 at the start tick, before it negative.
    double SecondsOfTick(std::int64_t tick) const;
    bool Contains(double x, double y) const;
};

// The plane the route is seen in: the first axis runs to the right, the
// second upwards. The file does not say which axis is up.
enum class MapPlane : std::uint8_t { XY, XZ, YZ };

// "x-y", "x-z" or "y-z".
const char* PlaneName(MapPlane plane);

// The coordinates a plane shows: across (to the right) and up.
std::pair<double, double> PlaneCoordinates(MapPlane plane, const Position& p);

// Whether a frame's position is on the map: a position with a coordinate that
// reads as 0 is incomplete and left out.
bool IsMapped(const Position& position);

// How positions map onto the map's picture: equal scale on both axes.
struct MapGeometry {
    MapPlane plane = MapPlane::XY;
    double pixelsPerMetre = 1.0;
    double centreAcross = 0.0;   // metres along the first axis at the plot's centre
    double centreUp = 0.0;       // metres along the second axis
    double plotLeft = 0.0;
    double plotTop = 0.0;
    double plotWidth = 1.0;
    double plotHeight = 1.0;

    Point ToPicture(const Position& position) const;
};

}  // namespace kolvari::pictures
