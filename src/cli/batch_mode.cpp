// The batch mode: the reports or the table (CSV, JSON Lines) of many race
// files, on standard output or in the file of -o, read on every core.
#include <optional>
#include <string_view>

#include "batch/batch_run.h"
#include "cli/batch_mode_parts.h"
#include "cli/exit_status.h"
#include "cli/message_line.h"
#include "cli/modes.h"

namespace kolvari::cli {

int RunBatchMode(const ModeContext& context) {
    const Options& options = context.options;
    std::optional<BatchOutput> output = OpenBatchOutput(context);
    if (!output) {
        return kExitFailure;
    }
    // Rows on the same terminal would run into the redrawn line; they show
    // the progress themselves.
    const bool rowsOnThatTerminal = options.reportPath.empty() && context.outIsErrTerminal;
    batch::BatchSettings settings = BatchSettingsFor(context, rowsOnThatTerminal);
    // The reports' decimal separator is asked once; the tables always use ".".
    switch (options.format) {
    case Format::Report:
        settings.work = batch::WorkFor(batch::OutputFormat::Report, context.decimalSeparator());
        break;
    case Format::Csv:
        settings.work = batch::WorkFor(batch::OutputFormat::Csv, '.');
        break;
    case Format::Json:
    case Format::Html:  // the league page's own mode
        settings.work = batch::WorkFor(batch::OutputFormat::Json, '.');
        break;
    }
    const batch::BatchOutcome outcome = batch::RunBatch(
        context.raceFiles, settings, [&output](std::string_view bytes) { return output->Write(bytes); },
        context.err, MessageLine);

    const bool written = output->Finish() && outcome.outputWritten;
    if (!written) {
        ReportOutputUnwritten(context, *output);
    }
    return written && outcome.failedLoads == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace kolvari::cli
