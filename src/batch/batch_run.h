#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/load_outcome.h"
#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "batch/output_format.h"

namespace kolvari::batch {

struct BatchSettings {
    OutputFormat format = OutputFormat::Csv;
    unsigned jobs = 1;            // loading threads
    char decimalSeparator = '.';  // of the reports; the tables always use "."
    bool showProgress = false;    // a progress line on the message stream
    // With OutputFormat::Html: each file's load, handed over on the loading
    // thread right after it (index into the files; the trace only with
    // keepTrace, otherwise nullptr). Calls for different files may run at once.
    std::function<void(std::size_t index, const std::string& path, const LoadOutcome& outcome,
                       const RaceSummary& summary, const RaceTrace* trace)>
        takeLoad;
    bool keepTrace = false;
    std::function<std::size_t()> progressColumns;  // the width of its terminal; empty or 0: 80 columns
};

// Where a batch's text goes: all of `bytes`, or false.
using OutputWriter = std::function<bool(std::string_view bytes)>;
// A message as the program writes it (its name before the text, say), without
// the line end.
using MessageLine = std::function<std::string(const std::string& text)>;

struct BatchOutcome {
    std::size_t failedLoads = 0;
    // False once a write failed: nothing more was written, and the files after
    // it were not loaded (nor counted in failedLoads).
    bool outputWritten = true;
};

// Loads every file of `files`, each from a fresh summary, on settings.jobs
// threads, and writes through `write`, in the order of `files`: a CSV header
// and one row per file, one JSON line per file, or the report of every file
// that loaded under a line "==> PATH <==", the reports separated by an empty
// line. Each row goes out as soon as every earlier one is out; the rows held
// meanwhile are bounded by the jobs. A file that fails to load keeps its row
// (file and status only) and its message, "PATH: " and the description of
// its load's outcome made into a line by `messageLine`, goes to `messages`,
// in order too.
BatchOutcome RunBatch(const std::vector<std::string>& files, const BatchSettings& settings, const OutputWriter& write,
                      std::ostream& messages, const MessageLine& messageLine);

}  // namespace kolvari::batch
