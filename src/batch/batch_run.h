#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/load_outcome.h"
#include "batch/output_format.h"
#include "text/decimal_separator_text.h"

namespace kolvari::batch {

// What goes out for one file: the outcome of its load, its text for the output
// (a row, a report; empty: nothing), and texts for the message stream that
// follow the load's own message, each made a line by the MessageLine.
struct FileOutput {
    LoadOutcome outcome;
    std::string text;
    std::vector<std::string> messages;
};

// The work done for each file, on a loading thread: the index into the files
// and the path. Calls for different files run at once.
using FileWork = std::function<FileOutput(std::size_t index, const std::string& path)>;

// What a run over many files does: the header written before everything, the
// work of each file, and what goes between two texts that are not empty.
struct BatchWork {
    std::string header;
    FileWork perFile;
    std::string between;
};

// The work of `format`: a CSV header and one row per file, one JSON line per
// file, or the report of every file that loaded (numbers with
// `decimalSeparator`) under a line "==> PATH <==", the reports separated by
// an empty line. Each file is loaded from a fresh summary.
BatchWork WorkFor(OutputFormat format, DecimalSeparator decimalSeparator);

struct BatchSettings {
    BatchWork work;
    unsigned jobs = 1;            // loading threads
    bool showProgress = false;    // a progress line on the message stream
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

// Does settings.work for every file of `files` on settings.jobs threads and
// writes through `write`, in the order of `files`: the header, then each
// file's text. Each text goes out as soon as every earlier one is out; the
// texts held meanwhile are bounded by the jobs. A file that fails to load has
// its message, "PATH: " and the description of its load's outcome made into
// a line by `messageLine`, on `messages`, in order too, as are the messages
// of its work.
BatchOutcome RunBatch(const std::vector<std::string>& files, const BatchSettings& settings, const OutputWriter& write,
                      std::ostream& messages, const MessageLine& messageLine);

}  // namespace kolvari::batch
