/*
 * Sends one composed report either straight to the result list or, through a text held in memory,
 * to a file. Both ways share ComposeInto, so the lines are the same and only the destination
 * differs.
 */
#include "report/report_race.h"

#include "platform/decimal_separator.h"
#include "report/report_destination.h"
#include "report/report_lines.h"

namespace kolvari {
namespace {

void ComposeInto(const RaceSummary& summary, DecimalSeparator decimalSeparator, ReportDestination& destination) {
    ComposeReportLines(summary, decimalSeparator,
                       [&destination](const std::string& line) { destination.EmitLine(line); });
}

}  // namespace

FileWriteOutcome ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results,
                            DecimalSeparator decimalSeparator) {
    if (path.empty()) {
        ReportDestination destination(results);
        ComposeInto(summary, decimalSeparator, destination);
        return {};
    }
    // The whole text is collected before the file is touched, because WriteWholeFile takes it in
    // one piece.
    ReportDestination destination;
    ComposeInto(summary, decimalSeparator, destination);
    // A report that did not reach the disk whole is not reported as saved.
    const FileWriteOutcome saved = WriteWholeFile(path, destination.FileText());
    results.AddLine(saved.Written() ? std::string(kTimesSaved) : saved.FailureLine());
    return saved;
}

FileWriteOutcome ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results) {
    // The separator is looked up on each call, so a changed regional setting counts from the next
    // report.
    return ReportRace(summary, path, results, RegionalDecimalSeparator());
}

}  // namespace kolvari
