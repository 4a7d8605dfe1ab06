/*
 * Builds the table row of one race file from its load outcome and summary. Values are placed by
 * position, so their order must match kTableColumns: an exchanged pair would still compile and
 * stand under the wrong names. Texts are converted to UTF-8 on the way in, and the times come from
 * figures derived from the summary.
 */
#include "batch/table_row.h"

#include <cstdint>

#include "analysis/file_date.h"
#include "platform/path_text.h"
#include "report/race_figures.h"
#include "text/decimal_digits.h"
#include "text/fixed_number.h"
#include "text/windows_1252.h"

namespace kolvari::batch {

std::string IsoDateText(double fileDate) {
    const CalendarDate date = CalendarDateOf(fileDate);
    std::string text;
    auto year = static_cast<std::uint64_t>(date.year);
    if (date.year < 0) {
        text.push_back('-');
        // A year of -5 was converted to 2^64 - 5, and 0 minus that wraps back to 5. Done unsigned,
        // even the lowest signed value cannot overflow.
        year = 0 - year;
    }
    text += DecimalDigits(year, 4);
    text.push_back('-');
    text += DecimalDigits(static_cast<std::uint64_t>(date.month), 2);
    text.push_back('-');
    text += DecimalDigits(static_cast<std::uint64_t>(date.day), 2);
    return text;
}

TableRow MakeTableRow(const std::string& path, const LoadOutcome& outcome, const RaceSummary& summary) {
    if (!outcome.Loaded()) {
        // What a failed load left in the summary is not this file's figures.
        return TableRow {TextField(PathAsUtf8(path)), TextField(FailureLine(outcome.status))};
    }
    const RaceFigures figures = FiguresOf(summary);
    const auto seconds = [](std::int32_t ticks) { return NumberField(HundredthsText(ticks)); };
    // In the order of kTableColumns.
    return TableRow {
        TextField(PathAsUtf8(path)),
        TextField("ok"),
        TextField(Windows1252ToUtf8(summary.RacerName)),
        TextField(IsoDateText(summary.FileDate)),
        TextField(Windows1252ToUtf8(summary.TrackName)),
        seconds(figures.displayedTime),
        seconds(figures.startTime),
        seconds(figures.totalTime),
        seconds(figures.lagAfterFinish),
        seconds(figures.recordingTime),
        figures.hasCheckpoint ? seconds(figures.checkpointTime) : TableField {},
        ShortestField(summary.RouteLength),
        ShortestField(summary.AverageSpeed),
        ShortestField(summary.MaxSpeed),
        WholeField(summary.DistanceBreaksBeforeFinish),
        WholeField(figures.distanceBreaksAfterFinish),
        WholeField(summary.SpeedBreaksBeforeFinish),
        WholeField(figures.speedBreaksAfterFinish),
        WholeField(outcome.frames),
    };
}

}  // namespace kolvari::batch
