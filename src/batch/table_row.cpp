#include "batch/table_row.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "analysis/file_date.h"
#include "platform/path_text.h"
#include "report/number_format.h"
#include "report/race_figures.h"
#include "report/windows_1252.h"

namespace kolvari::batch {
namespace {

TableField Text(std::string text) { return {TableField::Kind::Text, std::move(text)}; }
TableField Number(std::string text) { return {TableField::Kind::Number, std::move(text)}; }

TableField Whole(std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return Number(std::string(digits, result.ptr));
}

TableField Float(float value) {
    return {std::isfinite(value) ? TableField::Kind::Number : TableField::Kind::NonFinite, ShortestFloatText(value)};
}

}  // namespace

std::string ShortestFloatText(float value) {
    if (std::isnan(value)) {
        return "nan";  // whatever its sign
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string SecondsText(std::int32_t ticks) {
    std::string text = FormatHundredths(ticks, '.');
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string IsoDateText(double fileDate) {
    const CalendarDate date = CalendarDateOf(fileDate);
    std::string text;
    auto year = static_cast<std::uint64_t>(date.year);
    if (date.year < 0) {
        text.push_back('-');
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
        return TableRow {Text(PathAsUtf8(path)), Text(FailureLine(outcome.status))};
    }
    const RaceFigures figures = FiguresOf(summary);
    const auto seconds = [](std::int32_t ticks) { return Number(SecondsText(ticks)); };
    // In the order of kTableColumns.
    return TableRow {
        Text(PathAsUtf8(path)),
        Text("ok"),
        Text(Windows1252ToUtf8(summary.RacerName)),
        Text(IsoDateText(summary.FileDate)),
        Text(Windows1252ToUtf8(summary.TrackName)),
        seconds(figures.displayedTime),
        seconds(figures.startTime),
        seconds(figures.totalTime),
        seconds(figures.lagAfterFinish),
        seconds(figures.recordingTime),
        figures.hasCheckpoint ? seconds(figures.checkpointTime) : TableField {},
        Float(summary.RouteLength),
        Float(summary.AverageSpeed),
        Float(summary.MaxSpeed),
        Whole(summary.DistanceBreaksBeforeFinish),
        Whole(figures.distanceBreaksAfterFinish),
        Whole(summary.SpeedBreaksBeforeFinish),
        Whole(figures.speedBreaksAfterFinish),
        Whole(outcome.frames),
    };
}

}  // namespace kolvari::batch
