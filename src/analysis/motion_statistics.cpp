#include "analysis/motion_statistics.h"

#include <cmath>

#include "analysis/extended_precision.h"
#include "analysis/identify_track.h"
#include "analysis/race_file_layout.h"
#include "analysis/signatures.h"

namespace kolvari {
namespace {

bool IsAllZero(const Position& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

bool HasZero(const Position& p) { return p.x == 0.0f || p.y == 0.0f || p.z == 0.0f; }

}  // namespace

MotionStatistics::MotionStatistics(RaceSummary& summary)
    : summary_(summary), finishTick_(summary.FinishTick), frameTick_(race_file::kFirstFrameTick) {
    summary_.TrackName.clear();
}

TraceFrame MotionStatistics::AddFrame(const Position& position) {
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
        stepDistance = static_cast<float>(std::sqrt((dx * dx + dy * dy) + dz * dz));
        // Metres per tick to km/h, from the stored float32 distance.
        speed = static_cast<float>(static_cast<long double>(stepDistance) * 100.0L * 3.6L);

        if (summary_.SpeedSignature == 0) {
            summary_.PositionSignature = PositionSignatureOf(previousPosition_);
            summary_.SpeedSignature = SpeedSignatureOf(speed);
            IdentifyTrack(summary_);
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

void MotionStatistics::CountDistanceBreak() {
    spikeFlag_ = false;
    ++distanceBreaks_;
    if (frameTick_ <= finishTick_) {
        ++distanceBreaksBeforeFinish_;
    }
}

FrameKind MotionStatistics::AddOrdinaryStep(float stepDistance, float speed) {
    if (frameTick_ <= finishTick_) {
        routeLength_ = static_cast<float>(static_cast<long double>(routeLength_) + stepDistance);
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
        // The quotient is compared unrounded, in extended precision.
        spikeFlag_ = speed > 180.0f &&
                     static_cast<long double>(speed) / static_cast<long double>(previousSpeed_) > 2.0L;
    }
    if (spikeFlag_) {
        return FrameKind::Spike;
    }
    if (speed > maxSpeed_) {
        maxSpeed_ = speed;
    }
    return FrameKind::Step;
}

void MotionStatistics::Finish() {
    summary_.RouteLength = routeLength_;
    summary_.MaxSpeed = maxSpeed_;
    summary_.DistanceBreaks = distanceBreaks_;
    summary_.DistanceBreaksBeforeFinish = distanceBreaksBeforeFinish_;
    summary_.SpeedBreaks = speedBreaks_;
    summary_.SpeedBreaksBeforeFinish = speedBreaksBeforeFinish_;
    summary_.AverageSpeed = AverageSpeedOver(routeLength_, finishTick_);
}

float AverageSpeedOver(float routeLength, std::int32_t finishTick) {
    // The divisor is a 32-bit difference that wraps like the file's own arithmetic.
    const auto divisor = static_cast<std::int32_t>(static_cast<std::uint32_t>(finishTick) -
                                                   static_cast<std::uint32_t>(race_file::kFirstFrameTick));
    if (divisor == 0) {
        // A finish at the first tick read leaves no time to average over.
        return 0.0f;
    }
    // Metres over hundredths of a second, in km/h.
    return static_cast<float>(360.0L * static_cast<long double>(routeLength) / static_cast<long double>(divisor));
}

}  // namespace kolvari
