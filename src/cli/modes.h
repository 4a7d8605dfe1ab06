#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "text/decimal_separator_text.h"

namespace kolvari::cli {

// The jobs of kolvari-dat, one row each in kModes.
enum class Mode {
    Report,      // the report of one race file
    Batch,       // the reports or the table of many race files (or of one, as a table)
    Compare,     // two runs side by side
    LeaguePage,  // the league page of many race files
    Follow,      // the game's replay folder followed, each new run printed as it comes
};

// The options that only some modes take (a set in ModeEntry::takes). Every
// mode takes the paths, -o, --format and --quiet.
enum ModeOption : unsigned {
    kTakesJobs = 1u << 0,        // -j
    kTakesHtml = 1u << 1,        // --format html
    kTakesDelta = 1u << 2,       // --delta
    kTakesPictures = 1u << 3,    // --pictures
    kTakesOnePicture = 1u << 4,  // --graph, --map
    kTakesFollowing = 1u << 5,   // --archive, --no-archive, --overlay, --poll
};

// What a mode is handed: the options, the race files (the paths walked into
// files; for Compare the two paths as given), the streams and the settings of
// this run. The outputs have been checked already (cli/output_check.h).
struct ModeContext {
    const Options& options;
    const std::vector<std::string>& raceFiles;
    std::ostream& out;
    std::ostream& err;
    const std::function<DecimalSeparator()>& decimalSeparator;  // asked once, when the reports are made
    bool errIsTerminal;                             // a progress line may be shown on `err`
    bool outIsErrTerminal;                          // `out` is that same terminal
    std::size_t (*errColumns)();                    // the terminal's width; 0 or none: unknown
};

// One job of kolvari-dat: its name, what it does, how it runs (returning the
// exit status), which options it takes, whether its paths are walked into
// race files (a folder standing for the race files in it) or taken as given
// (`paths` of them, or the `pathsRule` is named), and how its messages name
// its output file and a race file that an output would overwrite. The mode
// of a call is chosen and its options checked in one place (cli/mode_choice.h).
struct ModeEntry {
    Mode mode;
    const char* name;
    const char* description;
    int (*run)(const ModeContext& context);
    unsigned takes;              // ModeOption values
    bool walksFolders;
    std::size_t paths;           // without the walk: the paths it takes
    const char* pathsRule;       // ... and what is said otherwise
    const char* outputName;      // "the report file" ... -o
    const char* isARaceFile;     // "... is the race file itself"
};

int RunReportMode(const ModeContext& context);
int RunBatchMode(const ModeContext& context);
int RunCompareMode(const ModeContext& context);
int RunLeaguePageMode(const ModeContext& context);
int RunFollowMode(const ModeContext& context);

inline constexpr ModeEntry kModes[] = {
    {Mode::Report, "report", "the report of one race file, and its pictures", RunReportMode,
     kTakesJobs | kTakesOnePicture, true, 0, nullptr, "the report file", "is the race file itself"},
    {Mode::Batch, "batch", "the reports or the table of many race files", RunBatchMode, kTakesJobs, true, 0,
     nullptr, "the output file", "is one of the race files"},
    {Mode::Compare, "compare", "two runs side by side, and their pictures", RunCompareMode,
     kTakesDelta | kTakesOnePicture, false, 2, "--compare takes two race files: the reference run and the run",
     "the output file", "is a race file itself"},
    {Mode::LeaguePage, "league page", "one page of leaderboards, verdicts and racers, and the runs' pictures",
     RunLeaguePageMode, kTakesJobs | kTakesHtml | kTakesPictures, true, 0, nullptr, "the output file",
     "is one of the race files"},
    {Mode::Follow, "follow", "every new run in the game's replay folder, kept and measured against the best",
     RunFollowMode, kTakesJobs | kTakesFollowing, false, 1, "--follow takes one folder: the game's replay folder",
     "the output file", "is a race file"},
};

// The entry of `mode` in kModes.
const ModeEntry& FindMode(Mode mode);

// Writes `bytes` as the whole file at `path` (a picture, a table); when that
// fails, says so on `err` ("Can't create file PATH", "Can't write file PATH")
// and returns false.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::ostream& err);

}  // namespace kolvari::cli
