#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archived_run.h"

namespace kolvari::archive {

// The index of an archive folder: a cache of what its race files say, so that
// a best is found without reading them. Text, one run per line after a first
// line naming the format:
//
//   kolvari-archive-index 2
//   FILE<TAB>RUN_ID<TAB>RACER<TAB>TRACK<TAB>DISPLAYED_TICKS<TAB>COUNTS<TAB>CLEAN<TAB>ROUTE
//       <TAB>HOLDS_FINISH<TAB>FINISH_X<TAB>FINISH_Y<TAB>FINISH_Z<TAB>CHECK
//
// A file in the folder that is no run (it does not load) has an empty
// RUN_ID, so that it is not read again at every start. RACER and TRACK as
// lower-case hex of their bytes; COUNTS, CLEAN and HOLDS_FINISH 1 or 0; ROUTE
// and the FINISH coordinates as the 8 lower-case hex digits of the float's
// bits (exact, whatever the value); CHECK the 16 hex digits of XXH3-64 of the
// line before its last tab. An index of another first line is stale. Lines are
// appended as runs are kept; a line that a crash cut short or that was
// changed fails its check and is not believed.
inline constexpr std::string_view kIndexFirstLine = "kolvari-archive-index 2\n";
inline constexpr std::string_view kIndexFormatName = "kolvari-archive-index ";

std::string IndexLine(const ArchivedRun& run);

struct ParsedIndex {
    bool firstLineRight = false;
    bool otherFormat = false;       // the first line names another version of the format
    std::vector<ArchivedRun> runs;  // the lines that passed, in order
    std::size_t badLines = 0;       // lines that did not
};

// Reads an index's text; never fails, whatever the bytes.
ParsedIndex ParseIndex(std::string_view text);

// True when `name` could be the name of a kept run: a plain name (no folder,
// no control character), ending in ".dat" in any case.
bool IsPlainRaceFileName(std::string_view name);

}  // namespace kolvari::archive
