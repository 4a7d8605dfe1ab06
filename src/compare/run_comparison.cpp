#include "compare/run_comparison.h"

#include "report/race_figures.h"

namespace kolvari {

RunComparison CompareRuns(const RaceSummary& reference, const RaceSummary& run) {
    RunComparison comparison;
    comparison.tracksDiffer = reference.TrackName != run.TrackName;
    // The times and the breaks after the finish exactly as the report has them.
    const RaceFigures referenceFigures = FiguresOf(reference);
    const RaceFigures runFigures = FiguresOf(run);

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
    if (referenceFigures.hasCheckpoint && runFigures.hasCheckpoint) {
        split("checkpoint_time_s", referenceFigures.checkpointTime, runFigures.checkpointTime);
    }
    split("finish_time_s", referenceFigures.displayedTime, runFigures.displayedTime);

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
    count("distance_breaks_after_finish", referenceFigures.distanceBreaksAfterFinish,
          runFigures.distanceBreaksAfterFinish);
    count("speed_breaks_before_finish", reference.SpeedBreaksBeforeFinish, run.SpeedBreaksBeforeFinish);
    count("speed_breaks_after_finish", referenceFigures.speedBreaksAfterFinish, runFigures.speedBreaksAfterFinish);
    return comparison;
}

}  // namespace kolvari
