// The report mode: the report of one race file on standard output or in the
// report file of -o, and its pictures (--graph, --map).
#include <string>

#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "cli/exit_status.h"
#include "cli/line_collector.h"
#include "cli/message_line.h"
#include "cli/modes.h"
#include "pictures/race_pictures_svg.h"
#include "report/report_race.h"

namespace kolvari::cli {
namespace {

// The report of one loaded race: on `out`, or in the report file of -o.
int WriteReport(const ModeContext& context, const RaceSummary& summary) {
    const Options& options = context.options;
    LineCollector reportLines;
    const FileWriteOutcome saved =
        ReportRace(summary, options.reportPath, reportLines, context.decimalSeparator());
    if (!options.reportPath.empty()) {
        if (saved.Written()) {
            return kExitSuccess;
        }
        Message(context.err, saved.FailureLine());
        return kExitFailure;
    }
    for (const std::string& line : reportLines.Lines()) {
        context.out.write(line.data(), static_cast<std::streamsize>(line.size()));
        context.out.put('\n');
    }
    context.out.flush();
    if (!context.out) {
        Message(context.err, CannotWriteStandardOutput(StandardOutputContent::Report));
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace

int RunReportMode(const ModeContext& context) {
    const Options& options = context.options;
    const std::string& racePath = context.raceFiles.front();
    // Every call starts from the initial summary; the trace only when a picture is asked for.
    RaceSummary summary;
    RaceTrace trace;
    const bool pictures = !options.graphPath.empty() || !options.mapPath.empty();
    const LoadOutcome outcome = LoadRaceFile(racePath, summary, pictures ? &trace : nullptr);
    if (!outcome.Loaded()) {
        context.err << LoadFailureLine(racePath, outcome) << '\n';
        return kExitFailure;
    }

    int status = WriteReport(context, summary);
    if (!options.graphPath.empty() &&
        !WriteOutputFile(options.graphPath, pictures::RaceGraphSvg(summary, trace), context.err)) {
        status = kExitFailure;
    }
    if (!options.mapPath.empty() &&
        !WriteOutputFile(options.mapPath, pictures::RaceMapSvg(summary, trace), context.err)) {
        status = kExitFailure;
    }
    return status;
}

}  // namespace kolvari::cli
