#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/modes.h"
#include "cli/options.h"

namespace kolvari::cli {

// Checks every output of a run once, before its mode starts: the file of -o,
// or standard output when `toStandardOutput` and there is no -o, and every
// picture file (--graph, --map, --delta) may be none of `raceFiles`, and no
// two outputs may be the same file (standard output included when it is a
// file the shell opened). Returns the exit status of a bad
// command line after its message on `err`, or nothing when all is well.
std::optional<int> RefuseBadOutputs(const ModeEntry& mode, const Options& options,
                                    const std::vector<std::string>& raceFiles, bool toStandardOutput,
                                    std::ostream& err);

}  // namespace kolvari::cli
