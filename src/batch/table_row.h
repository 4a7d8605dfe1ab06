#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/load_outcome.h"
#include "analysis/race_summary.h"

namespace kolvari::batch {

// One value of a table row, as text that needs no locale to read.
struct TableField {
    enum class Kind {
        Text,         // a string
        Number,       // a number in JSON's grammar: 12.50, -3, 0.1, 1e-05
        NonFinite,    // "inf", "-inf" or "nan": a number JSON has no form for
        Absent,       // no value: a failed load, a race without a checkpoint
    };
    Kind kind = Kind::Absent;
    std::string text;

    bool operator==(const TableField&) const = default;
};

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

// The shortest decimal text that reads back to the same float32 (that of
// std::to_chars), always with "."; "inf", "-inf", "nan" for the others.
std::string ShortestFloatText(float value);

// Ticks as seconds with two decimals: 1234 gives "12.34", -5 gives "-0.05".
std::string SecondsText(std::int32_t ticks);

// A FileDate as ISO 8601, YYYY-MM-DD.
std::string IsoDateText(double fileDate);

}  // namespace kolvari::batch
