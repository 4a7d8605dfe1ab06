#pragma once

#include <cmath>
#include <cstdint>

#include "analysis/extended_precision.h"
#include "analysis/frame_batch.h"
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

    // The frames of `batch` in turn, as AddFrame would take them, with the
    // step lengths the batch measured; `observe` sees each frame's decision.
    // A function of its own, so that the rules' state gets the registers.
    template <typename Observer>
    [[gnu::noinline]] void AddFrames(const FrameBatch& batch, Observer& observe);

    // Stores the route, the maximum speed and the counts, and sets
    // AverageSpeed from the route up to the finish.
    void Finish();

private:
    // The last take of the signatures whose speed signature was 0, while no
    // other take came after it.
    struct TakeWithoutSpeed {
        bool valid = false;
        Position from {};
        float speed = 0.0f;
    };

    // What the rules carry from frame to frame. The frame loops copy it into
    // a local and back, so that it lives in registers while the frames are
    // walked: nothing outside the loop ever sees its address.
    struct Walk {
        std::int32_t frameTick = 0;
        float routeLength = 0.0f;
        float maxSpeed = 0.0f;
        std::int32_t distanceBreaks = 0;
        std::int32_t distanceBreaksBeforeFinish = 0;
        std::int32_t speedBreaks = 0;
        std::int32_t speedBreaksBeforeFinish = 0;
        Position previousPosition {};
        float previousSpeed = 0.0f;
        // Set by an ordinary step that is a spike (over 180 km/h and more
        // than twice the step before); a slow ordinary step right after makes
        // a speed break.
        bool spikeFlag = false;
        // SpeedSignature is 0: the next step takes the signatures. Kept apart
        // from the summary so that the loop need not read it back.
        bool signaturePending = true;
    };

    static bool IsAllZero(const Position& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }
    static bool HasZero(const Position& p) { return p.x == 0.0f || p.y == 0.0f || p.z == 0.0f; }

    // The step rules for a frame at `position`. `stepLength()` gives the
    // length of the step from the previous position; it is asked only when
    // there is a step (the previous position is not all zero, this one has no
    // zero coordinate).
    template <typename StepLength>
    TraceFrame Step(Walk& walk, const Position& position, bool previousAllZero, bool hasZero,
                    StepLength&& stepLength);
    static FrameKind OrdinaryStep(Walk& walk, std::int32_t finishTick, float stepDistance, float speed);

    // The position and speed signatures of the first moving step, and the
    // track. Rare, so kept out of the frame loop.
    [[gnu::noinline]] static void TakeSignatures(RaceSummary& summary, Position from, float speed);
    // TakeSignatures, unless the last take had the same position and speed
    // and found no speed signature: that take's position signature and track
    // still stand and a new one would give the same (a rider standing before
    // the start asks on every frame). Returns whether a signature is still to
    // be taken.
    [[gnu::noinline]] static bool TakeSignaturesOnce(RaceSummary& summary, TakeWithoutSpeed& last,
                                                     Position from, float speed);

    RaceSummary& summary_;
    const std::int32_t finishTick_;
    Walk walk_;
    TakeWithoutSpeed lastTakeWithoutSpeed_;
};

inline TraceFrame MotionStatistics::AddFrame(const Position& position) {
    Walk walk = walk_;
    const TraceFrame frame = Step(walk, position, IsAllZero(walk.previousPosition), HasZero(position),
                                  [&] { return StepDistance(walk.previousPosition, position); });
    walk_ = walk;
    return frame;
}

template <typename Observer>
void MotionStatistics::AddFrames(const FrameBatch& batch, Observer& observe) {
    constexpr std::uint8_t kAllZero = 7;
    Walk walk = walk_;
    if (batch.allQuiet && !walk.spikeFlag && !walk.signaturePending && batch.zeros[0] != kAllZero) [[likely]] {
        // Every frame is a step that neither breaks nor spikes (a spike needs
        // more than kSpikeSpeed), so the rules leave the spike flag clear and
        // only add to the route up to the finish and raise the maximum.
        float speed = walk.previousSpeed;
        for (int i = 1; i <= batch.count; ++i) {
            const float stepDistance = batch.length[i - 1];
            speed = SpeedOfStep(stepDistance);
            if (walk.frameTick <= finishTick_) {
                walk.routeLength = RouteAfterStep(walk.routeLength, stepDistance);
            }
            walk.maxSpeed = speed > walk.maxSpeed ? speed : walk.maxSpeed;
            observe(TraceFrame {walk.frameTick, batch.At(i), stepDistance, speed, FrameKind::Step});
            ++walk.frameTick;
        }
        walk.previousPosition = batch.At(batch.count);
        walk.previousSpeed = speed;
        walk_ = walk;
        return;
    }
    for (int i = 1; i <= batch.count; ++i) {
        observe(Step(walk, batch.At(i), batch.zeros[i - 1] == kAllZero, batch.zeros[i] != 0, [&] {
            return batch.lengthIsExact[i - 1] ? batch.length[i - 1]
                                              : ExtendedStepDistance(batch.At(i - 1), batch.At(i));
        }));
    }
    walk_ = walk;
}

template <typename StepLength>
TraceFrame MotionStatistics::Step(Walk& walk, const Position& position, bool previousAllZero, bool hasZero,
                                  StepLength&& stepLength) {
    float stepDistance = 0.0f;
    float speed = 0.0f;
    FrameKind kind = FrameKind::NoStep;
    if (previousAllZero) {
        // No position to measure from: the next moving step identifies the track anew.
        summary_.SpeedSignature = 0;
        walk.signaturePending = true;
    } else if (!hasZero) {
        // Extended precision by definition, in double where that gives the same float32.
        stepDistance = stepLength();
        // Metres per tick to km/h, from the stored float32 distance.
        speed = SpeedOfStep(stepDistance);

        if (walk.signaturePending) [[unlikely]] {
            walk.signaturePending =
                TakeSignaturesOnce(summary_, lastTakeWithoutSpeed_, walk.previousPosition, speed);
        }
        if (stepDistance > 1.0f) {
            walk.spikeFlag = false;
            ++walk.distanceBreaks;
            if (walk.frameTick <= finishTick_) {
                ++walk.distanceBreaksBeforeFinish;
            }
            kind = FrameKind::DistanceBreak;
        } else {
            kind = OrdinaryStep(walk, finishTick_, stepDistance, speed);
        }
    }
    // A position with a zero coordinate is incomplete: no step, speed 0.
    const TraceFrame frame {walk.frameTick, position, stepDistance, speed, kind};
    walk.previousPosition = position;
    walk.previousSpeed = speed;
    ++walk.frameTick;
    return frame;
}

inline FrameKind MotionStatistics::OrdinaryStep(Walk& walk, std::int32_t finishTick, float stepDistance,
                                                float speed) {
    if (walk.frameTick <= finishTick) {
        walk.routeLength = RouteAfterStep(walk.routeLength, stepDistance);
    }
    if (walk.spikeFlag && speed < 15.0f) {
        ++walk.speedBreaks;
        if (walk.frameTick <= finishTick) {
            ++walk.speedBreaksBeforeFinish;
        }
        walk.spikeFlag = false;
        return FrameKind::SpeedBreak;
    }
    if (walk.previousSpeed == 0.0f) {
        walk.spikeFlag = false;
    } else {
        walk.spikeFlag = speed > kSpikeSpeed && MoreThanDoubles(speed, walk.previousSpeed);
    }
    if (walk.spikeFlag) {
        return FrameKind::Spike;
    }
    if (speed > walk.maxSpeed) {
        walk.maxSpeed = speed;
    }
    return FrameKind::Step;
}

// The average speed in km/h over `routeLength` metres from tick 301 to
// `finishTick`; 0 when the finish is at tick 301.
float AverageSpeedOver(float routeLength, std::int32_t finishTick);

}  // namespace kolvari
