/*
 * Checks the per-racer statistics in two layers: ConsistencyOf on bare tick lists, then
 * BuildRacerRecords, which groups loaded runs by racer and track. Records refer to runs by their
 * index in the input list, so the expected numbers depend on the order of the sketches.
 */
#include "league/racer_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league_fixture.h"

namespace kolvari::league {
namespace {

// For 1300, 1000 and 1100 the best is 1000 and the others average 1200, giving a gap of 200 or 20
// percent. With fewer than two runs there is nothing to compare, so no value is returned.
TEST(ConsistencyOf, IsTheMeanOfTheOtherRunsMinusTheBest) {
    const struct {
        std::vector<std::int32_t> ticks;
        bool present;
        double gap;
        double percent;
    } cases[] = {
        {{}, false, 0, 0},
        {{1000}, false, 0, 0},
        {{1000, 1100}, true, 100, 10},
        {{1300, 1000, 1100}, true, 200, 20},  // the best need not come first
        {{1000, 1000}, true, 0, 0},           // only one copy of the best is left out
        {{1000, 1000, 1030}, true, 15, 1.5},
        {{2147483647, 2147483647, 2147483600}, true, 47, 100.0 * 47 / 2147483600},  // sums past 32 bits
    };
    for (const auto& c : cases) {
        const std::optional<Consistency> consistency = ConsistencyOf(c.ticks);
        // Has to be an ASSERT: it ends the test before an empty optional is dereferenced below.
        ASSERT_EQ(consistency.has_value(), c.present) << c.ticks.size();
        if (c.present) {
            EXPECT_DOUBLE_EQ(consistency->meanGapTicks, c.gap);
            EXPECT_DOUBLE_EQ(consistency->percentOfBest, c.percent);
        }
    }
}

TEST(BuildRacerRecords, GivesEachRacerTheirBestsRunsAndConsistencyPerTrack) {
    const std::vector<LeagueRun> runs = RunsOf({
        {"B", "T", 500, false, 3.0},
        {"A", "T", 600, false, 2.0},
        {"A", "U", 700, true, 1.0},   // under review: counted, never best
        {"A", "T", 550, false, 2.0},  // the same date as run 1: path order
        {"A", "T", 400, true, 4.0},
    });
    const std::vector<RacerRecord> records = BuildRacerRecords(runs);
    ASSERT_EQ(records.size(), 2u);
    const RacerRecord& a = records[0];
    EXPECT_EQ(a.racer, "A");
    ASSERT_EQ(a.tracks.size(), 2u);
    EXPECT_EQ(a.tracks[0].track, "T");
    // Run 3 with 550 beats run 1 with 600; run 4 is faster at 400 but under review. It still
    // counts among the three runs.
    EXPECT_EQ(a.tracks[0].best, 3u);
    EXPECT_EQ(a.tracks[0].runs, 3u);
    ASSERT_TRUE(a.tracks[0].consistency);
    // Only runs 1 and 3 enter: 600 - 550 = 50. The 400 under review would have changed both the
    // best and the mean.
    EXPECT_DOUBLE_EQ(a.tracks[0].consistency->meanGapTicks, 50.0);
    EXPECT_EQ(a.tracks[1].track, "U");
    EXPECT_FALSE(a.tracks[1].best);
    EXPECT_EQ(a.tracks[1].runs, 1u);
    EXPECT_FALSE(a.tracks[1].consistency);
    // Covers all of A's runs across both tracks, oldest first, including those under review.
    EXPECT_EQ(a.runsByDate, (std::vector<std::size_t> {2, 1, 3, 4}));
    EXPECT_EQ(records[1].racer, "B");
    EXPECT_FALSE(records[1].tracks[0].consistency);  // one clean run
}

TEST(BuildRacerRecords, LeavesFailedLoadsOut) {
    std::vector<LeagueRun> runs = RunsOf({{"A", "T", 500}});
    LeagueRun failed;
    failed.index = 1;
    failed.verdict = {Verdict::Failed, {Reason::Empty}};
    runs.push_back(failed);
    const std::vector<RacerRecord> records = BuildRacerRecords(runs);
    // The failed run has no racer set, so letting it in would show up as a second record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].runsByDate, (std::vector<std::size_t> {0}));
}

}  // namespace
}  // namespace kolvari::league
