#include "report/report_lines.h"

#include <cstdint>

#include "analysis/race_file_layout.h"
#include "report/date_format.h"
#include "report/number_format.h"

namespace kolvari {
namespace {

// The recording runs this long before the first frame read: 3.01 s in
// every report, whatever the race.
constexpr std::int32_t kLagBeforeStartTicks = race_file::kFirstFrameTick;

// a - b in 32-bit two's complement: a result outside the range wraps around,
// as in the race format's own arithmetic.
std::int32_t WrappedDifference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

void ComposeReportLines(const RaceSummary& summary, char decimalSeparator,
                        const std::function<void(const std::string&)>& emitLine) {
    const auto seconds = [decimalSeparator](std::int32_t ticks) {
        return FormatHundredths(ticks, decimalSeparator);
    };
    const auto value = [decimalSeparator](float number) { return FormatFixedTwo(number, decimalSeparator); };
    const std::int32_t firstTick = race_file::kFirstFrameTick;

    emitLine("Data of race of " + summary.RacerName + " on " + FormatHeaderDate(summary.FileDate));
    emitLine("Track: " + summary.TrackName);
    emitLine("");
    emitLine("Displayed time:\t\t\t\t" + seconds(WrappedDifference(summary.FinishTick, summary.StartTick)));
    emitLine("Start time:\t\t\t\t" + seconds(WrappedDifference(summary.StartTick, firstTick)));
    emitLine("Total time:\t\t\t\t" + seconds(WrappedDifference(summary.FinishTick, firstTick)));
    emitLine("");
    emitLine("Lag before start:\t\t\t" + seconds(kLagBeforeStartTicks));
    emitLine("Lag after finish:\t\t\t" + seconds(WrappedDifference(summary.RecordingTicks, summary.FinishTick)));
    emitLine("Recording time:\t\t\t\t" + seconds(summary.RecordingTicks));
    emitLine("");
    // A checkpoint tick of 0 means the race has no checkpoint time.
    const std::int32_t checkpointTime =
        summary.CheckpointTick == 0 ? 0 : WrappedDifference(summary.CheckpointTick, summary.StartTick);
    emitLine("Checkpoint 1 time:\t\t\t" + seconds(checkpointTime));
    emitLine("Checkpoint 2 time:\t\t\t     n/a");
    emitLine("");
    emitLine("Length of the route till finish, m:\t" + value(summary.RouteLength));
    emitLine("Average speed, km/h:\t\t\t" + value(summary.AverageSpeed));
    emitLine("Maximum speed, km/h:\t\t\t" + value(summary.MaxSpeed));
    emitLine("");
    emitLine("Distance breaks before/after finish:\t  " +
             FormatBreakPair(summary.DistanceBreaksBeforeFinish,
                             WrappedDifference(summary.DistanceBreaks, summary.DistanceBreaksBeforeFinish)));
    emitLine("Speed breaks before/after finish:\t  " +
             FormatBreakPair(summary.SpeedBreaksBeforeFinish,
                             WrappedDifference(summary.SpeedBreaks, summary.SpeedBreaksBeforeFinish)));
}

}  // namespace kolvari
