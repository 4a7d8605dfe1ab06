#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/position.h"

namespace kolvari {

// What the step rules made of one frame.
enum class FrameKind : std::uint8_t {
    NoStep,         // no position before it, or a coordinate that reads as 0
    Step,           // an ordinary step, counted in the route up to the finish
    DistanceBreak,  // a step of more than 1 m
    SpeedBreak,     // the slow ordinary step after a spike
    Spike,          // an ordinary step kept out of the maximum speed
};

// One frame as the step rules saw it: the figures are the same float32 values
// the statistics were computed from.
struct TraceFrame {
    std::int32_t tick = 0;
    Position position;          // after cleaning
    float stepDistance = 0.0f;  // metres; 0 when there was no step
    float speed = 0.0f;         // km/h; 0 when there was no step
    FrameKind kind = FrameKind::NoStep;
};

// Every frame read, in file order: one frame a tick from the first on.
using RaceTrace = std::vector<TraceFrame>;

// The frame of `trace` at `tick`, or nullptr when there is none.
const TraceFrame* FrameAtTick(const RaceTrace& trace, std::int32_t tick);

// The index of the frame at `tick`, counted from the first frame's tick and
// kept inside the trace: the first frame before it, the last after it (0 for
// an empty trace).
std::size_t IndexNearTick(const RaceTrace& trace, std::int32_t tick);

// Whether `tick` lies between the first frame's tick and the last's.
bool AmongFrames(const RaceTrace& trace, std::int32_t tick);

}  // namespace kolvari
