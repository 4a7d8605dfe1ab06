#pragma once

#include <cstdint>

#include "analysis/position.h"
#include "analysis/race_summary.h"

namespace kolvari {

// Turns the rider's successive positions, one per tick from tick 301, into the
// route length, speeds, break counts and track of a RaceSummary.
class MotionStatistics {
public:
    // Resets the route, the maximum speed, the four counts and the track name.
    // The signatures are left alone: the first frame sets SpeedSignature to 0,
    // and PositionSignature changes only when a signature is taken.
    explicit MotionStatistics(RaceSummary& summary);

    // One frame's cleaned position.
    void AddFrame(const Position& position);

    // Sets AverageSpeed from the route up to the finish.
    void Finish();

private:
    void CountDistanceBreak();
    void AddOrdinaryStep(float stepDistance, float speed);

    RaceSummary& summary_;
    std::int32_t frameTick_;
    Position previousPosition_ {};
    float previousSpeed_ = 0.0f;
    // Set by an ordinary step that is a spike (over 180 km/h and more than
    // twice the step before); a slow ordinary step right after makes a speed break.
    bool spikeFlag_ = false;
};

}  // namespace kolvari
