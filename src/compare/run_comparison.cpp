#include "compare/run_comparison.h"

namespace kolvari {

std::int32_t WrappedDifference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

RunComparison CompareRuns(const RaceSummary& reference, const RaceSummary& run) {
    RunComparison comparison;
    comparison.tracksDiffer = reference.TrackName != run.TrackName;

    // Times since each run's own start, as the report shows them; the deltas
    // are exact in 64 bits.
    std::int64_t deltaBefore = 0;
    const auto split = [&](const char* item, std::int32_t referenceTicks, std::int32_t runTicks) {
        SplitRow row {item};
        row.reference = referenceTicks;
        row.run = runTicks;
        row.delta = row.run - row.reference;
        row.segmentDelta = row.delta - deltaBefore;
        deltaBefore = row.delta;
        comparison.splits.push_back(row);
    };
    if (reference.CheckpointTick != 0 && run.CheckpointTick != 0) {
        split("checkpoint_time_s", WrappedDifference(reference.CheckpointTick, reference.StartTick),
              WrappedDifference(run.CheckpointTick, run.StartTick));
    }
    split("finish_time_s", WrappedDifference(reference.FinishTick, reference.StartTick),
          WrappedDifference(run.FinishTick, run.StartTick));

    const auto figure = [&](const char* item, float referenceValue, float runValue) {
        // Two float32 values differ by a double exactly unless their exponents
        // lie far apart; the double nearest the difference is what is shown.
        comparison.figures.push_back(
            {item, referenceValue, runValue, static_cast<double>(runValue) - static_cast<double>(referenceValue)});
    };
    figure("route_length_m", reference.RouteLength, run.RouteLength);
    figure("average_speed_kmh", reference.AverageSpeed, run.AverageSpeed);
    figure("max_speed_kmh", reference.MaxSpeed, run.MaxSpeed);

    const auto count = [&](const char* item, std::int32_t referenceCount, std::int32_t runCount) {
        comparison.counts.push_back(
            {item, referenceCount, runCount, static_cast<std::int64_t>(runCount) - referenceCount});
    };
    count("distance_breaks_before_finish", reference.DistanceBreaksBeforeFinish, run.DistanceBreaksBeforeFinish);
    count("distance_breaks_after_finish",
          WrappedDifference(reference.DistanceBreaks, reference.DistanceBreaksBeforeFinish),
          WrappedDifference(run.DistanceBreaks, run.DistanceBreaksBeforeFinish));
    count("speed_breaks_before_finish", reference.SpeedBreaksBeforeFinish, run.SpeedBreaksBeforeFinish);
    count("speed_breaks_after_finish", WrappedDifference(reference.SpeedBreaks, reference.SpeedBreaksBeforeFinish),
          WrappedDifference(run.SpeedBreaks, run.SpeedBreaksBeforeFinish));
    return comparison;
}

}  // namespace kolvari
