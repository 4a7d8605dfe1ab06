#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/load_outcome.h"
#include "analysis/race_summary.h"
#include "text/table_field.h"

namespace kolvari::batch {

// The columns of the table, in order; CSV's header and JSON's keys.
inline constexpr std::array<std::string_view, 19> kTableColumns = {
    "file",
    "status",
    "racer",
    "date",
    "track",
    "displayed_time_s",
    "start_time_s",
    "total_time_s",
    "lag_after_finish_s",
    "recording_time_s",
    "checkpoint_1_time_s",
    "route_length_m",
    "average_speed_kmh",
    "max_speed_kmh",
    "distance_breaks_before_finish",
    "distance_breaks_after_finish",
    "speed_breaks_before_finish",
    "speed_breaks_after_finish",
    "frames",
};

using TableRow = std::array<TableField, kTableColumns.size()>;

// The row of the race file at `path` after a load that ended in `outcome` and
// left `summary`. A failed load fills only the file and its status ("Wrong
// file", ...); a loaded one every column but a missing checkpoint time.
TableRow MakeTableRow(const std::string& path, const LoadOutcome& outcome, const RaceSummary& summary);

// A FileDate as ISO 8601, YYYY-MM-DD.
std::string IsoDateText(double fileDate);

}  // namespace kolvari::batch
