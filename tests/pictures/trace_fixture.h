/*
 * Builds traces and summaries by hand for tests: frames are appended through chained calls, and
 * each test must choose summary ticks that suit its frames, since neither checks the other.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"

namespace kolvari::testing {

// A trace written frame by frame, ticks from 301 on, for the pictures' tests.
class TraceFixture {
public:
    TraceFixture& Add(FrameKind kind, float speed, Position position = {100.0f, 30.0f, 6.0f}) {
        TraceFrame frame;
        // Taken before the push, so index i holds tick 301 + i.
        frame.tick = 301 + static_cast<std::int32_t>(trace.size());
        frame.kind = kind;
        frame.speed = speed;
        // Kilometres an hour to metres in a hundredth of a second: 36 km/h gives 0.1 m.
        frame.stepDistance = speed / 360.0f;
        frame.position = position;
        trace.push_back(frame);
        return *this;
    }
    TraceFixture& Repeat(int count, FrameKind kind, float speed) {
        for (int i = 0; i < count; ++i) {
            Add(kind, speed);
        }
        return *this;
    }

    RaceTrace trace;
};

inline RaceSummary SummaryWithTicks(std::int32_t start, std::int32_t checkpoint, std::int32_t finish) {
    RaceSummary summary;
    summary.RacerName = "Tester";
    summary.TrackName = "Track 05";
    summary.StartTick = start;
    summary.CheckpointTick = checkpoint;
    summary.FinishTick = finish;
    return summary;
}

}  // namespace kolvari::testing
