/*
 * Checks how runs are sorted into one board per track, with each racer's best ok run ranked by
 * displayed time and the remaining loaded runs listed after it. Describe flattens the boards to
 * text, so that a single comparison covers their order, ranks, gaps and leftovers. A second test
 * walks the same table run by run with MayBeRanked and BeatsAsBest and must end up with the same
 * ranked runs. Runs are named by their index throughout, so a run's index has to match its
 * position in the vector.
 */
#include "league/track_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "league_fixture.h"

namespace kolvari::league {
namespace {

// Each board as text: "TRACK: run:rank:gap ... | others", runs by index.
std::string Describe(const std::vector<TrackBoard>& boards) {
    // For example "T: 1:1:0 2:2:30 | 0 3": run 1 leads, run 2 is second and 30 ticks behind, and
    // runs 0 and 3 are unranked. The bar is written even when nothing follows it, so a board with
    // no places still shows its others on the right side.
    std::string text;
    for (const TrackBoard& board : boards) {
        text += board.track + ":";
        for (const BoardPlace& place : board.places) {
            text += " " + std::to_string(place.run) + ":" + std::to_string(place.rank) + ":" +
                    std::to_string(place.gapTicks);
        }
        text += " |";
        for (const std::size_t i : board.others) {
            text += " " + std::to_string(i);
        }
        text += "\n";
    }
    return text;
}

struct BoardCase {
    const char* name;
    std::vector<RunSketch> runs;
    const char* boards;
};

// Gaps are measured from the leader, not from the place above: with a best of 400, times of 500,
// 600, 600 and 700 give 100, 200, 200 and 300, and ranks 2, 3, 3 and 5. Byte order puts "Track 10"
// before "Track 9", since "1" sorts before "9". An empty track name shares the board of "not
// identified".
const BoardCase kCases[] = {
    {"equal times share a rank and the next rank skips",
     {{"A", "T", 500}, {"B", "T", 600}, {"C", "T", 600}, {"D", "T", 700}, {"E", "T", 400}},
     "T: 4:1:0 0:2:100 1:3:200 2:3:200 3:5:300 |\n"},
    {"a racer's best run ranks, the others are listed",
     {{"A", "T", 500}, {"A", "T", 450}, {"B", "T", 480}, {"A", "T", 470}},
     "T: 1:1:0 2:2:30 | 0 3\n"},
    {"of a racer's equal bests the first in path order ranks",
     {{"A", "T", 450}, {"A", "T", 450}},
     "T: 0:1:0 | 1\n"},
    {"a faster run under review is not ranked; the racer's ok run is",
     {{"A", "T", 300, true}, {"A", "T", 500}, {"B", "T", 400}},
     "T: 2:1:0 1:2:100 | 0\n"},
    {"a racer with only runs under review has no place",
     {{"A", "T", 300, true}, {"B", "T", 400}},
     "T: 1:1:0 | 0\n"},
    {"names differ by any byte: two racers",
     {{"Ann", "T", 500}, {"ann", "T", 400}, {"Ann ", "T", 450}},
     "T: 1:1:0 2:2:50 0:3:100 |\n"},
    {"tracks in byte order, the unidentified last and unranked",
     {{"A", "not identified", 100}, {"A", "Track 9", 500}, {"A", "", 90}, {"B", "Track 10", 400}},
     "Track 10: 3:1:0 |\nTrack 9: 1:1:0 |\nnot identified: | 0 2\n"},
    {"a track with no ok run has an empty leaderboard",
     {{"A", "T", 500, true}},
     "T: | 0\n"},
};

TEST(BuildTrackBoards, RanksEachRacersBestOkRunByDisplayedTime) {
    for (const BoardCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(BuildTrackBoards(RunsOf(c.runs))), c.boards);
    }
}

// Whoever keeps the bests as the runs come in, in any order, keeps the runs
// the boards rank.
TEST(BuildTrackBoards, TheBestsKeptInAnyOrderAreTheRankedRuns) {
    for (const BoardCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<LeagueRun> runs = RunsOf(c.runs);
        // One tick would beat the other runs of A on T if a failed load counted. RunsOf gave it
        // index 0, so it takes its real position before it is added.
        LeagueRun failed = RunsOf({{"A", "T", 1}}).front();
        failed.index = runs.size();
        failed.loaded = false;
        failed.verdict = {Verdict::Failed, {Reason::CannotOpen}};
        runs.push_back(failed);
        std::vector<std::size_t> ranked;
        for (const TrackBoard& board : BuildTrackBoards(runs)) {
            for (const BoardPlace& place : board.places) {
                ranked.push_back(place.run);
            }
        }
        // Boards list runs by track and rank, the map below by track and racer, so both lists are
        // sorted before they are compared.
        std::sort(ranked.begin(), ranked.end());
        // Backwards matters for ties: of two equal runs 0 and 1, run 1 is met first, and
        // BeatsAsBest must still let run 0 replace it.
        for (const bool backwards : {false, true}) {
            std::map<std::pair<std::string, std::string>, std::size_t> bests;
            for (std::size_t n = 0; n < runs.size(); ++n) {
                const LeagueRun& run = runs[backwards ? runs.size() - 1 - n : n];
                if (!MayBeRanked(run)) {
                    continue;
                }
                // try_emplace leaves an existing entry alone. `first` is true when the run was
                // just inserted, and then there is no earlier best to compare it with.
                const auto [best, first] = bests.try_emplace({run.track, run.racer}, run.index);
                if (!first && BeatsAsBest(run, runs[best->second])) {
                    best->second = run.index;
                }
            }
            std::vector<std::size_t> kept;
            for (const auto& [key, index] : bests) {
                kept.push_back(index);
            }
            std::sort(kept.begin(), kept.end());
            EXPECT_EQ(kept, ranked) << (backwards ? "backwards" : "forwards");
        }
    }
}

// The failed run has the faster time, 400 against 500, yet it is neither ranked nor listed after
// the bar.
TEST(BuildTrackBoards, LeavesFailedLoadsOffEveryBoard) {
    std::vector<LeagueRun> runs = RunsOf({{"A", "T", 500}, {"B", "T", 400}});
    runs[1].loaded = false;
    runs[1].verdict = {Verdict::Failed, {Reason::WrongFile}};
    EXPECT_EQ(Describe(BuildTrackBoards(runs)), "T: 0:1:0 |\n");
}

TEST(BuildTrackBoards, CountsEveryRunOfTheRacerOnTheTrack) {
    // Run 1 is under review and still counts for A on T, while run 2 is on U and does not, so A
    // has two runs here.
    const std::vector<TrackBoard> boards =
        BuildTrackBoards(RunsOf({{"A", "T", 500}, {"A", "T", 300, true}, {"A", "U", 200}, {"B", "T", 400}}));
    ASSERT_EQ(boards.size(), 2u);
    ASSERT_EQ(boards[0].places.size(), 2u);
    EXPECT_EQ(boards[0].places[0].racerRuns, 1u);  // B
    EXPECT_EQ(boards[0].places[1].racerRuns, 2u);  // A on T, the review run included
    EXPECT_EQ(boards[0].racerRuns, (std::vector<std::size_t> {2}));
}

TEST(BuildTrackBoards, GapsDoNotOverflowAtTheEndsOfTheTickRange) {
    const std::vector<TrackBoard> boards = BuildTrackBoards(RunsOf({{"A", "T", 1}, {"B", "T", 2147483647}}));
    ASSERT_EQ(boards[0].places.size(), 2u);
    // Measured from a best time of 1 tick, the largest 32-bit time gives 2147483647 - 1.
    EXPECT_EQ(boards[0].places[1].gapTicks, 2147483646);
}

}  // namespace
}  // namespace kolvari::league
