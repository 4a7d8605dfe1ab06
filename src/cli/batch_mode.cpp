// The batch mode: the reports or the table (CSV, JSON Lines) of many race
// files, on standard output or in the file of -o, read on every core.
#include <algorithm>
#include <optional>
#include <string_view>
#include <thread>

#include "batch/batch_run.h"
#include "cli/batch_output.h"
#include "cli/kolvari_dat.h"
#include "cli/message_line.h"
#include "cli/modes.h"
#include "platform/whole_file.h"

namespace kolvari::cli {
namespace {

// More files than this get a progress line on a terminal.
constexpr std::size_t kFewFiles = 5;

}  // namespace

int RunBatchMode(const ModeContext& context) {
    const Options& options = context.options;
    if (options.format == batch::OutputFormat::Html) {
        return RunLeaguePageMode(context);
    }
    const std::vector<std::string>& racePaths = context.raceFiles;
    std::optional<BatchOutput> output;
    CreateFailure failure = CreateFailure::None;
    if (options.reportPath.empty()) {
        output.emplace(context.out);
    } else if (!(output = BatchOutput::CreateFile(options.reportPath, &failure))) {
        Message(context.err,
                FileWriteOutcome {FileWriteStatus::CannotCreate, options.reportPath, failure}.FailureLine());
        return kExitFailure;
    }

    batch::BatchSettings settings;
    settings.format = options.format;
    settings.jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    settings.decimalSeparator = options.format == batch::OutputFormat::Report ? context.decimalSeparator() : '.';
    // Rows on the same terminal would run into the redrawn line; they show
    // the progress themselves.
    const bool rowsOnThatTerminal = options.reportPath.empty() && context.outIsErrTerminal;
    settings.showProgress =
        !options.quiet && context.errIsTerminal && !rowsOnThatTerminal && racePaths.size() > kFewFiles;
    if (context.errColumns != nullptr) {
        settings.progressColumns = context.errColumns;
    }
    const batch::BatchOutcome outcome = batch::RunBatch(
        racePaths, settings, [&output](std::string_view bytes) { return output->Write(bytes); }, context.err,
        MessageLine);

    const bool written = output->Finish() && outcome.outputWritten;
    if (!written) {
        Message(context.err, !options.reportPath.empty()
                                 ? FileWriteOutcome {FileWriteStatus::CannotWrite, options.reportPath}.FailureLine()
                                 : std::string(kCannotWriteStandardOutput));
    }
    return written && outcome.failedLoads == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace kolvari::cli
