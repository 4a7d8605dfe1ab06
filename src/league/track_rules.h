#pragma once

#include <cstdint>
#include <vector>

#include "analysis/position.h"
#include "league/league_run.h"
#include "league/run_verdict.h"

namespace kolvari::league {

// The rules that judge a run against the other runs on its track: a route
// much shorter than theirs (short-route), a finish away from where they
// finish (off-finish), a time much faster than theirs (too-fast). They are
// measured against the track's population: its loadable runs that no rule of
// the run alone objects to.

// What a track's population says, each value its own lower median
// (sorted[(n - 1) / 2]).
struct TrackNorms {
    bool judged = false;  // the population holds at least kMinimumPopulation runs
    float medianRoute = 0.0f;
    std::int32_t medianDisplayedTicks = 0;
    bool hasFinishPlace = false;  // some run of the population holds its finish frame
    Position finishPlace {};
};

// What the norms take of one run of a population.
struct TrackSample {
    float routeLength = 0.0f;       // metres up to the finish
    std::int32_t displayedTicks = 0;
    bool holdsFinishFrame = false;  // the file holds the frame at the finish tick
    Position finishPosition {};
};

inline constexpr std::size_t kMinimumPopulation = 3;
inline constexpr double kFinishPlaceReach = 30.0;  // metres from the finish place

// Whether `run` belongs to its track's population (its track must still be
// matched by the caller).
bool InPopulation(const LeagueRun& run);

// The norms of the runs of one track; the runs not in the population are left
// out here.
TrackNorms NormsOf(const std::vector<const LeagueRun*>& runsOnTrack);

// The norms of a population given as its samples (every one counts), for a
// caller that keeps its runs in another form (the follower's archive).
TrackNorms NormsOf(const std::vector<TrackSample>& population);

// The track reasons of `run` under `norms` (none when the norms do not judge).
std::vector<Reason> TrackReasons(const LeagueRun& run, const TrackNorms& norms);

// Judges every loaded run on an identified track of `runs` by its track's
// population, all populations taken before any reason is added.
void ApplyTrackRules(std::vector<LeagueRun>& runs);

}  // namespace kolvari::league
