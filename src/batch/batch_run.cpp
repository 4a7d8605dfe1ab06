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

// What a worker hands to the output for one file.
struct LoadedFile {
    LoadOutcome outcome;
    std::string text;  // the row, or the report under its "==> PATH <==" line
};

LoadedFile Load(std::size_t index, const std::string& path, const BatchSettings& settings) {
    RaceSummary summary;  // every file starts from the initial summary
    LoadedFile loaded;
    RaceTrace trace;
    const bool keepTrace = settings.format == OutputFormat::Html && settings.keepTrace;
    loaded.outcome = LoadRaceFile(path, summary, keepTrace ? &trace : nullptr);
    switch (settings.format) {
    case OutputFormat::Html:
        if (settings.takeLoad) {
            settings.takeLoad(index, path, loaded.outcome, summary, keepTrace ? &trace : nullptr);
        }
        break;
    case OutputFormat::Csv:
        loaded.text = CsvLine(MakeTableRow(path, loaded.outcome, summary));
        break;
    case OutputFormat::Json:
        loaded.text = JsonLine(kTableColumns, MakeTableRow(path, loaded.outcome, summary));
        break;
    case OutputFormat::Report:
        if (loaded.outcome.Loaded()) {
            loaded.text = "==> " + path + " <==\n";
            ComposeReportLines(summary, settings.decimalSeparator, [&loaded](const std::string& line) {
                loaded.text += line;
                loaded.text.push_back('\n');
            });
        }
        break;
    }
    return loaded;
}

}  // namespace

BatchOutcome RunBatch(const std::vector<std::string>& files, const BatchSettings& settings, const OutputWriter& write,
                      std::ostream& messages, const MessageLine& messageLine) {
    BatchOutcome result;
    const auto output = [&](std::string_view bytes) {
        if (result.outputWritten && !bytes.empty()) {
            result.outputWritten = write(bytes);
        }
    };
    if (settings.format == OutputFormat::Csv) {
        output(CsvHeaderLine(kTableColumns));
    }

    std::optional<ProgressLine> progress;
    if (settings.showProgress) {
        progress.emplace(messages, files.size(), ProgressLine::Clock::now(), settings.progressColumns);
    }
    std::size_t done = 0;
    const auto showProgress = [&] {
        if (progress) {
            progress->Update(done, done < files.size() ? files[done] : std::string(), ProgressLine::Clock::now());
        }
    };
    bool reportWritten = false;

    // The first failed write ends the run: nobody takes what would follow
    // (a closed pipe, a full disk), so the other files are not read.
    try {
        if (!result.outputWritten) {
            throw OutputFailed {};
        }
        RunInOrder<LoadedFile>(
            files.size(), settings.jobs, kRowsAheadPerJob * settings.jobs,
            [&](std::size_t index) { return Load(index, files[index], settings); },
            [&](std::size_t index, LoadedFile&& loaded) {
                if (!loaded.outcome.Loaded()) {
                    ++result.failedLoads;
                    if (progress) {
                        progress->Clear();
                    }
                    messages << messageLine(files[index] + ": " + LoadFailureMessage(loaded.outcome)) << '\n'
                             << std::flush;
                }
                if (settings.format == OutputFormat::Report && !loaded.text.empty()) {
                    if (reportWritten) {
                        output("\n");
                    }
                    reportWritten = true;
                }
                output(loaded.text);
                if (!result.outputWritten) {
                    throw OutputFailed {};
                }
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
