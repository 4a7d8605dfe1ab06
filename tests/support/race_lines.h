#pragma once

#include <string>

#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "platform/byte_source.h"
#include "report/result_list.h"

namespace kolvari::testing {

// A load as the window shows it: `results` cleared, then the failure line of
// the load's outcome when it failed.
inline void LoadRace(const std::string& path, RaceSummary& summary, ResultList& results) {
    results.ClearLines();
    if (const char* line = FailureLine(LoadRaceFile(path, summary).status)) {
        results.AddLine(line);
    }
}

// The part of a load after the file was opened, with the failure line (if
// any) added to `results`; the list is not cleared.
inline void ReadRaceContent(ByteSource& source, RaceSummary& summary, ResultList& results) {
    if (const char* line = FailureLine(kolvari::ReadRaceContent(source, summary, nullptr).status)) {
        results.AddLine(line);
    }
}

}  // namespace kolvari::testing
