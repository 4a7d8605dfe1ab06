/*
 * Holds the parts of the step rules that run outside the frame loop: setup, signature taking and
 * the final figures. The constructor copies the finish tick, so the summary must already hold it.
 * Frames then update the walk state, and Finish must follow the last one, since the totals reach
 * the summary only there.
 */
#include "analysis/motion_statistics.h"

#include <bit>
#include <cstdint>

#include "analysis/identify_track.h"
#include "analysis/race_file_layout.h"
#include "analysis/signatures.h"

namespace kolvari {

MotionStatistics::MotionStatistics(RaceSummary& summary)
    : summary_(summary), finishTick_(summary.FinishTick) {
    walk_.frameTick = race_file::kFirstFrameTick;
    summary_.TrackName.clear();
}

void MotionStatistics::TakeSignatures(RaceSummary& summary, Position from, float speed) {
    summary.PositionSignature = PositionSignatureOf(from);
    summary.SpeedSignature = SpeedSignatureOf(speed);
    // Reads both signatures from the summary, so they must be stored first.
    IdentifyTrack(summary);
}

bool MotionStatistics::TakeSignaturesOnce(RaceSummary& summary, TakeWithoutSpeed& last, Position from,
                                          float speed) {
    // Comparing bits lets a NaN equal itself and keeps 0.0 apart from -0.0.
    const auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    if (!(last.valid && same(from.x, last.from.x) && same(from.y, last.from.y) && same(from.z, last.from.z) &&
          same(speed, last.speed))) {
        TakeSignatures(summary, from, speed);
        // A take that found a speed is stored as not valid, so the next request computes afresh.
        last = {summary.SpeedSignature == 0, from, speed};
    }
    return summary.SpeedSignature == 0;
}

void MotionStatistics::Finish() {
    summary_.RouteLength = walk_.routeLength;
    summary_.MaxSpeed = walk_.maxSpeed;
    summary_.DistanceBreaks = walk_.distanceBreaks;
    summary_.DistanceBreaksBeforeFinish = walk_.distanceBreaksBeforeFinish;
    summary_.SpeedBreaks = walk_.speedBreaks;
    summary_.SpeedBreaksBeforeFinish = walk_.speedBreaksBeforeFinish;
    summary_.AverageSpeed = AverageSpeedOver(walk_.routeLength, finishTick_);
}

// For example, 1000 metres with a finish at tick 10301 gives 360 * 1000 / 10000 = 36 km/h; a
// finish before tick 301 makes the divisor negative.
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
