#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "league/league_run.h"

namespace kolvari::league {

// One place of a track's leaderboard: a racer's best ranked run.
struct BoardPlace {
    std::size_t rank = 0;       // from 1; equal times share a rank (1, 2, 2, 4)
    std::size_t run = 0;        // index into the runs
    std::int64_t gapTicks = 0;  // displayed time minus the leader's
    std::size_t racerRuns = 0;  // the racer's runs on the track, any verdict
};

// A track's section: the leaderboard and every other run of the track, in
// path order, unranked.
struct TrackBoard {
    std::string track;
    bool identified = true;  // false: the runs whose track was not identified, never ranked
    std::vector<BoardPlace> places;
    std::vector<std::size_t> others;  // indices into the runs
    std::vector<std::size_t> racerRuns;  // of others: the racer's runs on the track
};

// The boards of the loaded runs of `runs` (in path order), one per track text
// in byte order, the runs whose track was not identified last. On each board
// every racer's best ranked run (the lowest displayed time; on a tie the
// first in path order) is ranked by displayed time; a run with any reason is
// never ranked. Failed loads have no track and are on no board.
std::vector<TrackBoard> BuildTrackBoards(const std::vector<LeagueRun>& runs);

// The rule by which the boards pick each racer's best run on a track, for
// whoever keeps the bests while the runs come in, in any order: whether `run`
// may stand on its track's leaderboard (ranked, on an identified track), and
// whether `run` beats `best` (of the same racer and track) as the racer's
// best (a lower displayed time, or the same time earlier in path order).
bool MayBeRanked(const LeagueRun& run);
bool BeatsAsBest(const LeagueRun& run, const LeagueRun& best);

}  // namespace kolvari::league
