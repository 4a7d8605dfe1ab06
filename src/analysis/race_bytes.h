#pragma once

#include <optional>
#include <string_view>

#include "analysis/load_outcome.h"
#include "analysis/race_summary.h"
#include "platform/local_date_time.h"

namespace kolvari {

// Loads a race file that was read whole into memory, dated `modified`, the
// same way LoadRaceFile loads it from the disk: the same summary and outcome
// to the bit (an empty file is "Input file is empty").
LoadOutcome LoadRaceBytes(std::string_view bytes, const std::optional<LocalDateTime>& modified, RaceSummary& summary);

}  // namespace kolvari
