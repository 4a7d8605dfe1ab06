/*
 * Turns a list of race files into one ordered stream of text. WorkFor chooses what is made of a
 * file, and RunBatch passes that work to RunInOrder, which runs it on worker threads and hands the
 * results back one at a time on the calling thread. Output, messages, counts and the progress line
 * are handled on that thread alone, so they need no lock. A failed write is recorded in the
 * outcome and ends the run through an exception caught here.
 */
#include "batch/batch_run.h"

#include <optional>

#include "analysis/load_failure_message.h"
#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "batch/ordered_workers.h"
#include "batch/progress_line.h"
#include "batch/table_row.h"
#include "report/report_lines.h"
#include "text/csv_line.h"
#include "text/json_line.h"

namespace kolvari::batch {
namespace {

// Rows a worker may finish ahead of the output, per job.
constexpr std::size_t kRowsAheadPerJob = 4;

// Thrown from the consumer when a write failed: the rest is not loaded.
struct OutputFailed {};

FileOutput LoadRow(const std::string& path, OutputFormat format) {
    RaceSummary summary;  // every file starts from the initial summary
    FileOutput loaded;
    loaded.outcome = LoadRaceFile(path, summary);
    const TableRow row = MakeTableRow(path, loaded.outcome, summary);
    loaded.text = format == OutputFormat::Csv ? CsvLine(row) : JsonLine(kTableColumns, row);
    return loaded;
}

FileOutput LoadReport(const std::string& path, DecimalSeparator decimalSeparator) {
    RaceSummary summary;
    FileOutput loaded;
    loaded.outcome = LoadRaceFile(path, summary);
    // A failed load leaves the text empty, so RunBatch writes neither a heading nor a separator
    // for it; a table row is made even then.
    if (loaded.outcome.Loaded()) {
        loaded.text = "==> " + path + " <==\n";
        ComposeReportLines(summary, decimalSeparator, [&loaded](const std::string& line) {
            loaded.text += line;
            loaded.text.push_back('\n');
        });
    }
    return loaded;
}

}  // namespace

BatchWork WorkFor(OutputFormat format, DecimalSeparator decimalSeparator) {
    BatchWork work;
    switch (format) {
    case OutputFormat::Report:
        work.perFile = [decimalSeparator](std::size_t, const std::string& path) {
            return LoadReport(path, decimalSeparator);
        };
        work.between = "\n";
        break;
    case OutputFormat::Csv:
        work.header = CsvHeaderLine(kTableColumns);
        // CSV differs from JSON Lines here only by its header; LoadRow tells them apart by the
        // captured format.
        [[fallthrough]];
    case OutputFormat::Json:
        work.perFile = [format](std::size_t, const std::string& path) { return LoadRow(path, format); };
        break;
    }
    return work;
}

BatchOutcome RunBatch(const std::vector<std::string>& files, const BatchSettings& settings, const OutputWriter& write,
                      std::ostream& messages, const MessageLine& messageLine) {
    BatchOutcome result;
    // After one failed write this does nothing, so later calls cannot put text behind a gap.
    const auto output = [&](std::string_view bytes) {
        if (result.outputWritten && !bytes.empty()) {
            result.outputWritten = write(bytes);
        }
    };
    output(settings.work.header);

    std::optional<ProgressLine> progress;
    if (settings.showProgress) {
        progress.emplace(messages, files.size(), ProgressLine::Clock::now(), settings.progressColumns);
    }
    std::size_t done = 0;
    const auto showProgress = [&] {
        if (progress) {
            // Results arrive in order, so `done` is also the index of the first file not finished;
            // after the last one there is no path to show.
            progress->Update(done, done < files.size() ? files[done] : std::string(), ProgressLine::Clock::now());
        }
    };
    bool textWritten = false;

    // The first failed write ends the run: nobody takes what would follow
    // (a closed pipe, a full disk), so the other files are not read.
    try {
        // The header may already have failed; throwing before any worker starts means no file is
        // loaded.
        if (!result.outputWritten) {
            throw OutputFailed {};
        }
        // With 8 jobs the window is 4 * 8 = 32 files ahead of the output.
        RunInOrder<FileOutput>(
            files.size(), settings.jobs, kRowsAheadPerJob * settings.jobs,
            [&](std::size_t index) { return settings.work.perFile(index, files[index]); },
            [&](std::size_t index, FileOutput&& loaded) {
                if (!loaded.outcome.Loaded()) {
                    ++result.failedLoads;
                    if (progress) {
                        progress->Clear();
                    }
                    messages << messageLine(files[index] + ": " + LoadFailureMessage(loaded.outcome)) << '\n'
                             << std::flush;
                }
                for (const std::string& message : loaded.messages) {
                    if (progress) {
                        progress->Clear();
                    }
                    messages << messageLine(message) << '\n' << std::flush;
                }
                if (!loaded.text.empty()) {
                    // The separator waits for a second text: if A and C load as reports and B
                    // between them fails, the output is A, one separator, C.
                    if (textWritten) {
                        output(settings.work.between);
                    }
                    textWritten = true;
                }
                output(loaded.text);
                // Covers the separator as well as the text. The exception makes RunInOrder stop
                // and join its workers before it reaches the catch below.
                if (!result.outputWritten) {
                    throw OutputFailed {};
                }
                // Failed loads count as done too, so the progress line reaches the total.
                ++done;
                showProgress();
            },
            showProgress);
    } catch (const OutputFailed&) {
        // result.outputWritten says so.
    }

    if (progress) {
        progress->Clear();
    }
    return result;
}

}  // namespace kolvari::batch
