#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/load_outcome.h"
#include "analysis/position.h"
#include "analysis/race_summary.h"
#include "batch/table_row.h"
#include "league/run_verdict.h"

namespace kolvari::league {

// One race file as the league page shows it: its table row (the CSV's texts
// of every figure), its verdict, and what the ranking compares.
struct LeagueRun {
    std::size_t index = 0;         // place among the files, in path order
    batch::TableRow row;           // as the CSV writes it
    RunVerdict verdict;
    std::string racer;             // UTF-8, the name exactly as the file holds it
    std::string track;             // UTF-8, the CSV's track text
    std::int32_t displayedTicks = 0;  // finish - start with the report's 32-bit wrap
    double fileDate = 0.0;
    float averageSpeed = 0.0f;     // km/h, shown rounded
    float maxSpeed = 0.0f;
    // What the track rules compare with the track's other runs.
    float routeLength = 0.0f;       // metres up to the finish
    bool holdsFinishFrame = false;  // the file holds the frame at the finish tick
    Position finishPosition {};     // that frame's position, cleaned
    bool loaded = false;
    // Why the run's pictures were not drawn, shown in its row; empty when
    // they were (or none were asked for).
    std::string undrawn;

    bool Ranked() const { return verdict.verdict == Verdict::Ok; }
    const std::string& Field(std::size_t column) const { return row[column].text; }
};

// The columns of TableRow the page shows, by their CSV names.
constexpr std::size_t ColumnOf(std::string_view name) {
    for (std::size_t i = 0; i < batch::kTableColumns.size(); ++i) {
        if (batch::kTableColumns[i] == name) {
            return i;
        }
    }
    return batch::kTableColumns.size();  // not a column: fails to compile where used as an index
}
namespace column {
inline constexpr std::size_t kFile = ColumnOf("file");
inline constexpr std::size_t kStatus = ColumnOf("status");
inline constexpr std::size_t kDate = ColumnOf("date");
inline constexpr std::size_t kDisplayedTime = ColumnOf("displayed_time_s");
inline constexpr std::size_t kCheckpointTime = ColumnOf("checkpoint_1_time_s");
inline constexpr std::size_t kAverageSpeed = ColumnOf("average_speed_kmh");
inline constexpr std::size_t kMaxSpeed = ColumnOf("max_speed_kmh");
inline constexpr std::size_t kDistanceBreaksBefore = ColumnOf("distance_breaks_before_finish");
inline constexpr std::size_t kSpeedBreaksBefore = ColumnOf("speed_breaks_before_finish");
}  // namespace column

LeagueRun MakeLeagueRun(std::size_t index, const std::string& path, const LoadOutcome& outcome,
                        const RaceSummary& summary);

}  // namespace kolvari::league
