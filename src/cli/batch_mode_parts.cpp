/*
 * Sets up and closes off a run over many files from the command's options: where the output goes,
 * how many threads load, whether progress is shown, and what is said when writing fails. Failures
 * go to the error stream, so they do not mix with the rows.
 */
#include "cli/batch_mode_parts.h"

#include <algorithm>
#include <string>
#include <thread>

#include "cli/message_line.h"
#include "platform/whole_file.h"

namespace kolvari::cli {
namespace {

// More files than this get a progress line on a terminal.
constexpr std::size_t kFewFiles = 5;

}  // namespace

std::optional<BatchOutput> OpenBatchOutput(const ModeContext& context) {
    const std::string& path = context.options.reportPath;
    if (path.empty()) {
        return BatchOutput(context.out);
    }
    CreateFailure failure = CreateFailure::None;
    std::optional<BatchOutput> output = BatchOutput::CreateFile(path, &failure);
    if (!output) {
        Message(context.err, FileWriteOutcome {FileWriteStatus::CannotCreate, path, failure}.FailureLine());
    }
    return output;
}

batch::BatchSettings BatchSettingsFor(const ModeContext& context, bool outputOnThatTerminal) {
    const Options& options = context.options;
    batch::BatchSettings settings;
    // hardware_concurrency may return 0 when the count is unknown; at least one job is kept.
    settings.jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // Five files show no progress line, six do, if the other conditions hold.
    settings.showProgress = !options.quiet && context.errIsTerminal && !outputOnThatTerminal &&
                            context.raceFiles.size() > kFewFiles;
    if (context.errColumns != nullptr) {
        settings.progressColumns = context.errColumns;
    }
    return settings;
}

void ReportOutputUnwritten(const ModeContext& context, const BatchOutput& output) {
    const std::string& path = context.options.reportPath;
    // For standard output the size flag is false and this outcome goes unused.
    const FileWriteOutcome outcome {FileWriteStatus::CannotWrite, path, CreateFailure::Other, output.FailedTooLarge()};
    Message(context.err, !path.empty() ? outcome.FailureLine() : CannotWriteStandardOutput());
}

}  // namespace kolvari::cli
