#include "report/report_race.h"

#include <optional>
#include <utility>

#include "platform/decimal_separator.h"
#include "platform/output_file.h"
#include "report/report_destination.h"
#include "report/report_lines.h"

namespace kolvari {
namespace {

void ComposeInto(const RaceSummary& summary, char decimalSeparator, ReportDestination& destination) {
    ComposeReportLines(summary, decimalSeparator,
                       [&destination](const std::string& line) { destination.EmitLine(line); });
}

}  // namespace

void ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results,
                char decimalSeparator) {
    if (path.empty()) {
        ReportDestination destination(results);
        ComposeInto(summary, decimalSeparator, destination);
        return;
    }
    std::optional<OutputFile> reportFile = OutputFile::Create(path);
    if (!reportFile) {
        results.AddLine(kCantCreateFile + path);
        return;
    }
    ReportDestination destination(std::move(*reportFile));
    ComposeInto(summary, decimalSeparator, destination);
    // A report that did not reach the disk whole is not reported as saved.
    if (destination.Finish()) {
        results.AddLine(kTimesSaved);
    } else {
        results.AddLine(kCantWriteFile + path);
    }
}

void ReportRace(const RaceSummary& summary, const std::string& path, ResultList& results) {
    ReportRace(summary, path, results, RegionalDecimalSeparator());
}

}  // namespace kolvari
