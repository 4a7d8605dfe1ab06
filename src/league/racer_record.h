#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/league_run.h"

namespace kolvari::league {

// How steady a racer is on a track: the mean of the racer's clean (`ok`)
// runs other than the best, minus the best, in ticks and as a share of the
// best. Only with at least two clean runs.
struct Consistency {
    double meanGapTicks = 0.0;
    double percentOfBest = 0.0;
};

// A racer's figures on one track.
struct RacerTrack {
    std::string track;
    std::optional<std::size_t> best;  // index of the best clean run; none without one
    std::size_t runs = 0;             // any verdict
    std::optional<Consistency> consistency;
};

// A racer's section: the tracks in byte order and every loaded run by file
// date (equal dates in path order).
struct RacerRecord {
    std::string racer;
    std::vector<RacerTrack> tracks;
    std::vector<std::size_t> runsByDate;
};

// One record per racer of the loaded runs, by name in byte order.
std::vector<RacerRecord> BuildRacerRecords(const std::vector<LeagueRun>& runs);

// The consistency of clean runs with these displayed times (the best among
// them included); none with fewer than two.
std::optional<Consistency> ConsistencyOf(const std::vector<std::int32_t>& cleanTicks);

}  // namespace kolvari::league
