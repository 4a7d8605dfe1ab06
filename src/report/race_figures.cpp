/*
 * Derives the report's times and break counts from the ticks and totals stored in a race summary.
 * Nothing is checked for order or range: a finish before the start gives a negative time.
 */
#include "report/race_figures.h"

#include "analysis/race_file_layout.h"

namespace kolvari {
namespace {

// Subtracts as unsigned because signed overflow is undefined: -2147483648 minus 1 becomes
// 2147483647.
std::int32_t WrappedDifference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

RaceFigures FiguresOf(const RaceSummary& summary) {
    const std::int32_t firstTick = race_file::kFirstFrameTick;
    RaceFigures figures;
    figures.displayedTime = WrappedDifference(summary.FinishTick, summary.StartTick);
    figures.startTime = WrappedDifference(summary.StartTick, firstTick);
    figures.totalTime = WrappedDifference(summary.FinishTick, firstTick);
    // The recording runs this long before the first frame read, whatever the race.
    figures.lagBeforeStart = firstTick;
    figures.lagAfterFinish = WrappedDifference(summary.RecordingTicks, summary.FinishTick);
    figures.recordingTime = summary.RecordingTicks;
    // Tested before subtracting, since a tick of 0 would otherwise yield the start tick negated as
    // a time.
    figures.hasCheckpoint = summary.CheckpointTick != 0;
    figures.checkpointTime =
        figures.hasCheckpoint ? WrappedDifference(summary.CheckpointTick, summary.StartTick) : 0;
    // The summary holds the total and the part before the finish; the rest came after it.
    figures.distanceBreaksAfterFinish =
        WrappedDifference(summary.DistanceBreaks, summary.DistanceBreaksBeforeFinish);
    figures.speedBreaksAfterFinish = WrappedDifference(summary.SpeedBreaks, summary.SpeedBreaksBeforeFinish);
    return figures;
}

}  // namespace kolvari
