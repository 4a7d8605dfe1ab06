#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/modes.h"
#include "cli/options.h"

namespace kolvari::cli {

// The mode of one call and the race files it reads, or the exit status that
// ends the call before any mode.
struct ChosenMode {
    Mode mode = Mode::Report;
    std::vector<std::string> raceFiles;  // the paths walked into race files; without the walk, as given
    bool foldersFailed = false;          // a folder could not be read or held no race file
    std::optional<int> exitStatus;
};

// Chooses the mode of `options` and checks that it takes the options given:
// --compare asks for Compare, --format html for LeaguePage, any other call
// for Report, which the walk of the paths makes Batch unless it finds one
// race file to report on. The options known from the command line are checked
// before the walk, those that hang on the files found (--graph, --map, one
// report file) after it. Names on `err` each folder that gives no race file,
// and whatever refuses the call.
ChosenMode ChooseMode(const Options& options, std::ostream& err);

}  // namespace kolvari::cli
