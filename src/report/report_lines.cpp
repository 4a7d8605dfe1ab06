/*
 * Turns a race summary into the fixed text layout of a report. FiguresOf works out the derived
 * times and break counts, while names, route length and speeds come straight from the summary.
 * Control goes once from top to bottom, handing over each line when it is built, so the order of
 * the calls is the order of the report.
 */
#include "report/report_lines.h"

#include <cstdint>

#include "report/break_pair.h"
#include "report/date_format.h"
#include "report/race_figures.h"
#include "text/fixed_number.h"

namespace kolvari {

void ComposeReportLines(const RaceSummary& summary, DecimalSeparator decimalSeparator,
                        const std::function<void(const std::string&)>& emitLine) {
    // "%8.2f" of the game's own report: halves away from zero.
    const FixedForm form {.decimals = 2,
                          .decimalSeparator = decimalSeparator,
                          .halves = Halves::AwayFromZero,
                          .width = 8};
    // Ticks are hundredths of a second: 6543 becomes "   65.43", padded to eight characters.
    const auto seconds = [&form](std::int32_t ticks) { return HundredthsText(ticks, form); };
    const auto value = [&form](float number) { return FixedText(number, form); };
    const RaceFigures figures = FiguresOf(summary);

    emitLine("Data of race of " + summary.RacerName + " on " + FormatHeaderDate(summary.FileDate));
    emitLine("Track: " + summary.TrackName);
    emitLine("");
    // The tabs depend on the label's length: these 15 characters and four tabs end at column 40,
    // so the value starts in column 41.
    emitLine("Displayed time:\t\t\t\t" + seconds(figures.displayedTime));
    emitLine("Start time:\t\t\t\t" + seconds(figures.startTime));
    emitLine("Total time:\t\t\t\t" + seconds(figures.totalTime));
    emitLine("");
    emitLine("Lag before start:\t\t\t" + seconds(figures.lagBeforeStart));
    emitLine("Lag after finish:\t\t\t" + seconds(figures.lagAfterFinish));
    emitLine("Recording time:\t\t\t\t" + seconds(figures.recordingTime));
    emitLine("");
    emitLine("Checkpoint 1 time:\t\t\t" + seconds(figures.checkpointTime));
    // Five spaces and "n/a" fill the same eight columns as a number.
    emitLine("Checkpoint 2 time:\t\t\t     n/a");
    emitLine("");
    emitLine("Length of the route till finish, m:\t" + value(summary.RouteLength));
    emitLine("Average speed, km/h:\t\t\t" + value(summary.AverageSpeed));
    emitLine("Maximum speed, km/h:\t\t\t" + value(summary.MaxSpeed));
    emitLine("");
    emitLine("Distance breaks before/after finish:\t  " +
             FormatBreakPair(summary.DistanceBreaksBeforeFinish, figures.distanceBreaksAfterFinish));
    emitLine("Speed breaks before/after finish:\t  " +
             FormatBreakPair(summary.SpeedBreaksBeforeFinish, figures.speedBreaksAfterFinish));
}

}  // namespace kolvari
