#pragma once

#include <cstdint>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "pictures/picture_model.h"

namespace kolvari::pictures {

// Where the speed graph's plot lies in its picture and how ticks and speeds
// map onto it; the windows use it to turn a mouse position into a tick.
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

struct SpeedGraph {
    Picture picture;
    GraphGeometry geometry;
    bool hasFrames = false;   // false: the picture only says there is nothing to draw
};

// Smallest and largest picture sizes; other sizes are brought into this range.
inline constexpr int kMinPictureWidth = 240;
inline constexpr int kMinPictureHeight = 160;
inline constexpr int kMaxPictureSide = 16000;

// The speed over time of one run: x seconds of race time, y km/h. The speed
// line joins the ordinary steps (and the slow step of a speed break); it is
// thinned to at most two points per pixel column of the plot (the least and
// the greatest speed there). Spikes are grey rings apart from the line,
// clipped at its top; every distance break (red triangle at the top) and speed
// break (purple diamond at its speed) is marked at its tick, and the start,
// the checkpoint (when CheckpointTick is not 0) and the finish are vertical
// lines, each when its tick lies among the frames read.
SpeedGraph BuildSpeedGraph(const RaceSummary& summary, const RaceTrace& trace, int width, int height);

}  // namespace kolvari::pictures
