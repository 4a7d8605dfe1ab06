/*
 * Sorts the loaded runs into one board per track and ranks each racer's best run on it.
 * BuildTrackBoards groups the runs by track, and BuildBoard splits a group into ranked places and
 * other runs. Runs are named by their position in `runs`, not copied. MayBeRanked and BeatsAsBest
 * also decide which traces PagePictures keeps, so a change to either affects both.
 */
#include "league/track_board.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace kolvari::league {
namespace {

// How many runs each racer has among `members`.
std::map<std::string, std::size_t> RunsPerRacer(const std::vector<LeagueRun>& runs,
                                                const std::vector<std::size_t>& members) {
    std::map<std::string, std::size_t> counts;
    for (const std::size_t i : members) {
        ++counts[runs[i].racer];
    }
    return counts;
}

TrackBoard BuildBoard(const std::vector<LeagueRun>& runs, const std::string& track,
                      const std::vector<std::size_t>& members) {
    TrackBoard board;
    board.track = track;
    board.identified = !IsUnknownTrack(track);
    // Counted over all members, so a racer's total includes runs that may not be ranked.
    const std::map<std::string, std::size_t> counts = RunsPerRacer(runs, members);

    // Each racer's best ranked run: members come in path order, so the first
    // of equal times stays.
    std::map<std::string, std::size_t> best;
    for (const std::size_t i : members) {
        if (!MayBeRanked(runs[i])) {
            continue;
        }
        const auto [place, inserted] = best.try_emplace(runs[i].racer, i);
        if (!inserted && BeatsAsBest(runs[i], runs[place->second])) {
            place->second = i;
        }
    }
    std::vector<std::size_t> leaders;
    for (const auto& [racer, i] : best) {
        leaders.push_back(i);
    }
    // The position breaks ties, which keeps the order of equal times fixed.
    std::sort(leaders.begin(), leaders.end(), [&runs](std::size_t a, std::size_t b) {
        return std::tie(runs[a].displayedTicks, a) < std::tie(runs[b].displayedTicks, b);
    });
    for (std::size_t n = 0; n < leaders.size(); ++n) {
        const LeagueRun& run = runs[leaders[n]];
        BoardPlace place;
        place.run = leaders[n];
        // Equal times share a rank and the next rank is skipped: 100, 100 and 105 ticks give ranks
        // 1, 1 and 3, with gaps 0, 0 and 5.
        place.rank = n > 0 && run.displayedTicks == runs[leaders[n - 1]].displayedTicks ? board.places.back().rank
                                                                                         : n + 1;
        place.gapTicks = static_cast<std::int64_t>(run.displayedTicks) - runs[leaders.front()].displayedTicks;
        place.racerRuns = counts.at(run.racer);
        board.places.push_back(place);
    }
    // The binary search below needs the positions in rising order, while `leaders` is in order of
    // time.
    std::vector<std::size_t> ranked = leaders;
    std::sort(ranked.begin(), ranked.end());
    for (const std::size_t i : members) {
        if (!std::binary_search(ranked.begin(), ranked.end(), i)) {
            // The two lists grow together: entry n of racerRuns belongs to entry n of others.
            board.others.push_back(i);
            board.racerRuns.push_back(counts.at(runs[i].racer));
        }
    }
    return board;
}

}  // namespace

bool MayBeRanked(const LeagueRun& run) { return run.loaded && run.Ranked() && !IsUnknownTrack(run.track); }

// The index decides between equal times, so the best run does not depend on the order in which
// loading threads deliver them.
bool BeatsAsBest(const LeagueRun& run, const LeagueRun& best) {
    return std::tie(run.displayedTicks, run.index) < std::tie(best.displayedTicks, best.index);
}

std::vector<TrackBoard> BuildTrackBoards(const std::vector<LeagueRun>& runs) {
    std::map<std::string, std::vector<std::size_t>> byTrack;
    std::vector<std::size_t> unknown;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].loaded) {
            continue;
        }
        if (IsUnknownTrack(runs[i].track)) {
            // An empty text and "not identified" meet on one board, put last; no run on it passes
            // MayBeRanked, so it has no places.
            unknown.push_back(i);
        } else {
            byTrack[runs[i].track].push_back(i);
        }
    }
    std::vector<TrackBoard> boards;
    for (const auto& [track, members] : byTrack) {
        boards.push_back(BuildBoard(runs, track, members));
    }
    if (!unknown.empty()) {
        boards.push_back(BuildBoard(runs, std::string(kUnknownTrackText), unknown));
    }
    return boards;
}

}  // namespace kolvari::league
