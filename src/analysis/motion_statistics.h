#pragma once

#include <cstdint>

#include "analysis/position.h"
#include "analysis/race_summary.h"
#include "analysis/race_trace.h"

namespace kolvari {

// Turns the rider's successive positions, one per tick from tick 301, into the
// route length, speeds, break counts and track of a RaceSummary.
class MotionStatistics {
public:
    // Clears the track name; the route, the maximum speed and the four counts
    // start from 0 here and reach the summary in Finish. The signatures are
    // left alone: the first frame sets SpeedSignature to 0, and
    // PositionSignature changes only when a signature is taken.
    explicit MotionStatistics(RaceSummary& summary);

    // One frame's cleaned position; returns what the step rules made of it.
    TraceFrame AddFrame(const Position& position);

    // Stores the route, the maximum speed and the counts, and sets
    // AverageSpeed from the route up to the finish.
    void Finish();

private:
    void CountDistanceBreak();
    FrameKind AddOrdinaryStep(float stepDistance, float speed);

    RaceSummary& summary_;
    const std::int32_t finishTick_;
    std::int32_t frameTick_;
    // Kept here while the frames are walked, apart from the summary, so that
    // the frame loop can hold them in registers.
    float routeLength_ = 0.0f;
    float maxSpeed_ = 0.0f;
    std::int32_t distanceBreaks_ = 0;
    std::int32_t distanceBreaksBeforeFinish_ = 0;
    std::int32_t speedBreaks_ = 0;
    std::int32_t speedBreaksBeforeFinish_ = 0;
    Position previousPosition_ {};
    float previousSpeed_ = 0.0f;
    // Set by an ordinary step that is a spike (over 180 km/h and more than
    // twice the step before); a slow ordinary step right after makes a speed break.
    bool spikeFlag_ = false;
};

// The average speed in km/h over `routeLength` metres from tick 301 to
// `finishTick`; 0 when the finish is at tick 301.
float AverageSpeedOver(float routeLength, std::int32_t finishTick);

}  // namespace kolvari
