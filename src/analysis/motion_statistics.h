#pragma once

#include <cmath>
#include <cstdint>

#include "analysis/extended_precision.h"
#include "analysis/position.h"
#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "analysis/step_arithmetic.h"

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
    // Defined below, in this header, so that the frame loop inlines it in
    // every build.
    TraceFrame AddFrame(const Position& position);

    // Stores the route, the maximum speed and the counts, and sets
    // AverageSpeed from the route up to the finish.
    void Finish();

private:
    static bool IsAllZero(const Position& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }
    static bool HasZero(const Position& p) { return p.x == 0.0f || p.y == 0.0f || p.z == 0.0f; }
    // The position and speed signatures of the first moving step, and the
    // track. Rare, so kept out of the frame loop; static, so that the
    // statistics' own fields can live in registers while the frames are walked.
    [[gnu::noinline]] static void TakeSignatures(RaceSummary& summary, Position from,
                                                            float speed);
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

inline TraceFrame MotionStatistics::AddFrame(const Position& position) {
    float stepDistance = 0.0f;
    float speed = 0.0f;
    FrameKind kind = FrameKind::NoStep;
    if (IsAllZero(previousPosition_)) {
        // No position to measure from: the next moving step identifies the track anew.
        summary_.SpeedSignature = 0;
    } else if (!HasZero(position)) {
        const long double dx = static_cast<long double>(position.x) - previousPosition_.x;
        const long double dy = static_cast<long double>(position.y) - previousPosition_.y;
        const long double dz = static_cast<long double>(position.z) - previousPosition_.z;
        // The analysis is built without errno from math functions, so this is
        // the x87 square root instruction (the argument is never negative).
        stepDistance = static_cast<float>(std::sqrt((dx * dx + dy * dy) + dz * dz));
        // Metres per tick to km/h, from the stored float32 distance.
        speed = SpeedOfStep(stepDistance);

        if (summary_.SpeedSignature == 0) {
            TakeSignatures(summary_, previousPosition_, speed);
        }
        if (stepDistance > 1.0f) {
            CountDistanceBreak();
            kind = FrameKind::DistanceBreak;
        } else {
            kind = AddOrdinaryStep(stepDistance, speed);
        }
    }
    // A position with a zero coordinate is incomplete: no step, speed 0.
    const TraceFrame frame {frameTick_, position, stepDistance, speed, kind};
    previousPosition_ = position;
    previousSpeed_ = speed;
    ++frameTick_;
    return frame;
}

inline void MotionStatistics::CountDistanceBreak() {
    spikeFlag_ = false;
    ++distanceBreaks_;
    if (frameTick_ <= finishTick_) {
        ++distanceBreaksBeforeFinish_;
    }
}

inline FrameKind MotionStatistics::AddOrdinaryStep(float stepDistance, float speed) {
    if (frameTick_ <= finishTick_) {
        routeLength_ = RouteAfterStep(routeLength_, stepDistance);
    }
    if (spikeFlag_ && speed < 15.0f) {
        ++speedBreaks_;
        if (frameTick_ <= finishTick_) {
            ++speedBreaksBeforeFinish_;
        }
        spikeFlag_ = false;
        return FrameKind::SpeedBreak;
    }
    if (previousSpeed_ == 0.0f) {
        spikeFlag_ = false;
    } else {
        spikeFlag_ = speed > 180.0f && MoreThanDoubles(speed, previousSpeed_);
    }
    if (spikeFlag_) {
        return FrameKind::Spike;
    }
    if (speed > maxSpeed_) {
        maxSpeed_ = speed;
    }
    return FrameKind::Step;
}

// The average speed in km/h over `routeLength` metres from tick 301 to
// `finishTick`; 0 when the finish is at tick 301.
float AverageSpeedOver(float routeLength, std::int32_t finishTick);

}  // namespace kolvari
