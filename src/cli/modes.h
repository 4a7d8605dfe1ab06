#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"

namespace kolvari::cli {

// What a mode is handed: the options, the race files (the paths walked into
// files; for Compare the two paths as given), the streams and the settings of
// this run. The outputs have been checked already (cli/output_check.h).
struct ModeContext {
    const Options& options;
    const std::vector<std::string>& raceFiles;
    std::ostream& out;
    std::ostream& err;
    const std::function<char()>& decimalSeparator;  // asked once, when the reports are made
    bool errIsTerminal;                             // a progress line may be shown on `err`
    bool outIsErrTerminal;                          // `out` is that same terminal
    std::size_t (*errColumns)();                    // the terminal's width; 0 or none: unknown
};

// One job of kolvari-dat: its name, what it does, how it runs (returning the
// exit status), and how its messages name its output file and a race file
// that an output would overwrite.
struct ModeEntry {
    Mode mode;
    const char* name;
    const char* description;
    int (*run)(const ModeContext& context);
    const char* outputName;      // "the report file" ... -o
    const char* isARaceFile;     // "... is the race file itself"
};

int RunReportMode(const ModeContext& context);
int RunBatchMode(const ModeContext& context);
int RunCompareMode(const ModeContext& context);
// The batch mode with --format html: the league page (cli/league_page_mode.cpp).
int RunLeaguePageMode(const ModeContext& context);

inline constexpr ModeEntry kModes[] = {
    {Mode::Report, "report", "the report of one race file, and its pictures", RunReportMode, "the report file",
     "is the race file itself"},
    {Mode::Batch, "batch", "the reports or the table of many race files", RunBatchMode, "the output file",
     "is one of the race files"},
    {Mode::Compare, "compare", "two runs side by side, and their pictures", RunCompareMode, "the output file",
     "is a race file itself"},
};

// The entry of `mode` in kModes.
const ModeEntry& FindMode(Mode mode);

// Writes `bytes` as the whole file at `path` (a picture, a table); when that
// fails, says so on `err` ("Can't create file PATH", "Can't write file PATH")
// and returns false.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::ostream& err);

}  // namespace kolvari::cli
