#include "analysis/motion_statistics.h"

#include "analysis/identify_track.h"
#include "analysis/race_file_layout.h"
#include "analysis/signatures.h"

namespace kolvari {

MotionStatistics::MotionStatistics(RaceSummary& summary)
    : summary_(summary), finishTick_(summary.FinishTick), frameTick_(race_file::kFirstFrameTick) {
    summary_.TrackName.clear();
}

void MotionStatistics::TakeSignatures(RaceSummary& summary, Position from, float speed) {
    summary.PositionSignature = PositionSignatureOf(from);
    summary.SpeedSignature = SpeedSignatureOf(speed);
    IdentifyTrack(summary);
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
