/*
 * Checks how taken files become judged runs: built rides go in as bytes, the judge compares each
 * with what the archive already holds, and the result is read as verdict, best, standing line,
 * table row or overlay text. Most tests feed one judge a sequence, so the order of the rows
 * matters and each expectation rests on the runs before it. One test also reopens an archive on
 * disk and checks that its index can be rebuilt from the kept files without changing the track's
 * norms.
 */
#include "follow/run_judge.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "follow/follow_row.h"
#include "follow/run_id.h"
#include "follow/standing_text.h"
#include "league/track_rules.h"
#include "race_builder/league_ride.h"
#include "support/temp_folder.h"

namespace kolvari::follow {
namespace {

using testing::LeagueRide;
using testing::MakeLeagueRide;

// Fills in what reading a file would give. Path and times are the same for each file, so runs
// differ here by their bytes and what follows from them.
TakenFile TakenBytes(std::string bytes) {
    TakenFile file;
    file.path = "Replay_0.dat";
    file.read.status = WholeReadStatus::Read;
    file.read.bytes = std::move(bytes);
    // The size comes from the stored bytes, because the parameter has been moved from by now.
    file.read.stamp = FileStamp {static_cast<std::int64_t>(file.read.bytes.size()), 1'767'225'600'000'000'000};
    file.read.modified = LocalDateTime {2026, 1, 1, 12, 0, 0};
    file.fill = FillOf(file.read.bytes);
    return file;
}

TakenFile Taken(const LeagueRide& ride) { return TakenBytes(MakeLeagueRide(ride).Bytes()); }

LeagueRide Ride(std::string racer, int course, std::int32_t ticks) {
    LeagueRide ride;
    ride.racer = std::move(racer);
    ride.course = course;
    ride.displayedTicks = ticks;
    return ride;
}

// Another file with the same time: a break after the finish does not count against it.
LeagueRide AfterFinish(LeagueRide ride) {
    ride.breakAfterFinish = true;
    return ride;
}

// A distance break sends the run to review, so even the fastest time made this way sets no best.
LeagueRide Broken(LeagueRide ride) {
    ride.distanceBreak = true;
    return ride;
}

TEST(RunJudge, BestsAndGapsOverARacersRuns) {
    // One sequence, not separate cases. Ann's 6000 is followed by 5950, a new best, and then 6020
    // is 70 ticks behind, "+0.70". The 5000 under review leaves the best at 5950, so 5960 is
    // "+0.10" and not slower by 9.60. Bests are kept per racer and track: Bob, and Ann on another
    // course, start with none.
    const struct {
        const char* what;
        LeagueRide ride;
        const char* verdict;
        std::optional<std::int32_t> bestBefore;
        bool newBest;
        const char* standing;
    } runs[] = {
        {"the first run", Ride("Ann", 0, 6000), "ok", std::nullopt, true, "First run of Ann on "},
        {"faster: a new best", Ride("Ann", 0, 5950), "ok", 6000, true, "New best of Ann on "},
        {"slower", Ride("Ann", 0, 6020), "ok", 5950, false, "+0.70 to the best of Ann on "},
        {"as fast: no new best", AfterFinish(Ride("Ann", 0, 5950)), "ok", 5950, false, "Equals the best of Ann on "},
        {"a review run never counts", Broken(Ride("Ann", 0, 5000)), "review", 5950, false, "Does not count"},
        {"after it the best is still", Ride("Ann", 0, 5960), "ok", 5950, false, "+0.10 to the best"},
        {"another racer", Ride("Bob", 0, 6200), "ok", std::nullopt, true, "First run of Bob"},
        {"another track", Ride("Ann", 1, 6300), "ok", std::nullopt, true, "First run of Ann"},
        {"no track", Ride("Ann", 3, 5900), "review", std::nullopt, false, "Does not count"},
    };
    archive::RunArchive archive = archive::RunArchive::InMemory();
    RunJudge judge(archive);
    for (const auto& test : runs) {
        SCOPED_TRACE(test.what);
        const std::optional<JudgedRun> run = judge.Judge(Taken(test.ride));
        // The judge answers with nothing for bytes it already knows, so each row needs a file of
        // its own. That is why the equal time comes with a break after the finish.
        ASSERT_TRUE(run);
        EXPECT_EQ(league::VerdictKey(run->verdict.verdict), test.verdict);
        EXPECT_EQ(run->bestBefore, test.bestBefore);
        EXPECT_EQ(run->newBest, test.newBest);
        EXPECT_EQ(run->displayedTicks, test.ride.displayedTicks);
        // rfind from position 0 tests for a prefix, so the expected text can leave out the track's
        // name and what follows it.
        EXPECT_EQ(StandingLine(*run).rfind(test.standing, 0), 0u) << StandingLine(*run);
    }
}

// One file of a racer's sequence: an honest ride, or one forged from it.
struct SequenceRun {
    LeagueRide ride;
    // Empty for an honest ride; otherwise the forgery is made from the ride above, whose ticks are
    // then those of the starting ride.
    std::optional<testing::Forgery> forgery;

    TakenFile File() const {
        return TakenBytes(forgery ? testing::MakeForgedRide(ride, *forgery).Bytes() : MakeLeagueRide(ride).Bytes());
    }
};

TEST(RunJudge, TheTrackRulesJudgeByTheArchivesRunsOnTheTrack) {
    using testing::Forgery;
    // The track's rules need three runs, the new one included: the second passes unjudged, the
    // third is compared. A flagged run never becomes a best, so after the forged third one the
    // best is still 6000 and the honest 5990 beats it. The same kind of forgery as the first run
    // on another track passes as "ok" and a new best, since there is nothing to compare it with.
    const struct {
        const char* what;
        SequenceRun run;
        const char* reasons;
        std::optional<std::int32_t> bestBefore;
        bool newBest;
    } runs[] = {
        {"the first run", {Ride("Ann", 0, 6000), {}}, "", std::nullopt, true},
        {"the second: two runs judge nothing yet", {Ride("Ann", 0, 6100), {}}, "", 6000, false},
        {"the third, twice as fast: judged with the two before", {Ride("Ann", 0, 7400), Forgery::EveryOtherFrame},
         "too-fast", 6000, false},
        {"an honest run after it", {Ride("Ann", 0, 5990), {}}, "", 6000, true},
        {"another honest run", {Ride("Ann", 0, 6050), {}}, "", 5990, false},
        // A run that only the track's rules flag stays in the population, as
        // on the league page: the medians are taken over six runs from here.
        {"a finish moved up the course", {Ride("Ann", 0, 6000), Forgery::MovedFinish}, "off-finish too-fast", 5990,
         false},
        {"a cut: its break is its own, the rest the track's", {Ride("Ann", 0, 7400), Forgery::CutInTheMiddle},
         "distance-break short-route too-fast", 5990, false},
        {"another racer is judged by the same runs", {Ride("Bob", 0, 7400), Forgery::EveryOtherFrame}, "too-fast",
         std::nullopt, false},
        {"honest again: the flagged runs never counted", {Ride("Ann", 0, 6020), {}}, "", 5990, false},
        {"another track has no population yet", {Ride("Ann", 1, 7400), Forgery::EveryOtherFrame}, "", std::nullopt,
         true},
    };
    archive::RunArchive archive = archive::RunArchive::InMemory();
    RunJudge judge(archive);
    for (const auto& test : runs) {
        SCOPED_TRACE(test.what);
        const std::optional<JudgedRun> run = judge.Judge(test.run.File());
        ASSERT_TRUE(run);
        EXPECT_EQ(league::ReasonKeys(run->verdict.reasons), test.reasons);
        // The verdict follows from the reasons: none means "ok", any means "review".
        EXPECT_EQ(league::VerdictKey(run->verdict.verdict), std::string_view(test.reasons).empty() ? "ok" : "review");
        EXPECT_EQ(run->bestBefore, test.bestBefore);
        EXPECT_EQ(run->newBest, test.newBest);
    }
}

// The norms of a track as the index answers them, to the bit.
void ExpectSameNorms(const league::TrackNorms& got, const league::TrackNorms& want) {
    EXPECT_EQ(got.judged, want.judged);
    // Compared as bits because float equality would let 0.0 and -0.0 pass as the same value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got.medianRoute), std::bit_cast<std::uint32_t>(want.medianRoute));
    EXPECT_EQ(got.medianDisplayedTicks, want.medianDisplayedTicks);
    EXPECT_EQ(got.hasFinishPlace, want.hasFinishPlace);
    EXPECT_EQ(got.finishPlace, want.finishPlace);
}

// Computes the norms from the archive's population alone, so the same call before and after a
// reopening shows whether the index gave back the same samples.
league::TrackNorms NormsOfArchive(const archive::RunArchive& archive, const std::string& track) {
    std::vector<league::TrackSample> population;
    for (const archive::PopulationMember& member : archive.PopulationOf(track)) {
        population.push_back({member.routeLength, member.displayedTicks, member.holdsFinishFrame,
                              {member.finishX, member.finishY, member.finishZ}});
    }
    return league::NormsOf(population);
}

TEST(RunJudge, TheIndexRebuiltFromTheFilesGivesTheSameNorms) {
    testing::TempFolder temp;
    const std::string folder = temp.File("runs");
    // The index lies in the archive folder beside the runs, so the cases below can remove or
    // overwrite it without touching a run.
    const std::string index = folder + "/" + std::string(archive::kIndexFileName);
    std::string track;
    league::TrackNorms kept;
    archive::ArchiveOpening opening;
    {
        // The archive lives only in this block, so it is closed before its index is changed and
        // the folder is opened again.
        std::optional<archive::RunArchive> archive = archive::RunArchive::Open(folder, DescribeRaceBytes, 2, opening);
        ASSERT_TRUE(archive);
        RunJudge judge(*archive);
        const SequenceRun sequence[] = {
            {Ride("Ann", 0, 6000), {}},  {Ride("Bob", 0, 6130), {}},
            {Ride("Cid", 0, 5870), {}},  {Ride("Ann", 0, 7400), testing::Forgery::CutInTheMiddle},
            {Ride("Dee", 0, 6400), {}},  {Ride("Ann", 0, 7400), testing::Forgery::FramesEndEarly},
        };
        for (const SequenceRun& run : sequence) {
            const std::optional<JudgedRun> judged = judge.Judge(run.File());
            ASSERT_TRUE(judged);
            track = judged->track;
        }
        kept = NormsOfArchive(*archive, track);
        ASSERT_TRUE(kept.judged);
        // In order the times are 5870, 6000, 6130 and 6400. With an even count the second is
        // taken, not the mean of the middle two, 6065.
        EXPECT_EQ(kept.medianDisplayedTicks, 6000);  // the four honest runs' lower middle
        // Six runs were judged, but the cut one and the one whose frames end early are not in the
        // population.
        EXPECT_EQ(archive->PopulationOf(track).size(), 4u);
    }
    // Each harm is done to the closed archive just before it is opened; the opening then has to
    // report the state in which it found the index.
    const struct {
        const char* what;
        std::function<void()> harm;
        archive::ArchiveOpening::Index index;
    } cases[] = {
        {"as written", [] {}, archive::ArchiveOpening::Index::Fresh},
        {"deleted", [&] { std::filesystem::remove(index); }, archive::ArchiveOpening::Index::Missing},
        {"of the version before",
         [&] { testing::WriteBytes(index, "kolvari-archive-index 1\n"); }, archive::ArchiveOpening::Index::Stale},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        test.harm();
        std::optional<archive::RunArchive> archive = archive::RunArchive::Open(folder, DescribeRaceBytes, 2, opening);
        ASSERT_TRUE(archive);
        EXPECT_EQ(opening.index, test.index);
        // A fresh index is trusted without reading any run. Otherwise all six files are read
        // again, including the two that stay out of the population.
        EXPECT_EQ(opening.filesRead, test.index == archive::ArchiveOpening::Index::Fresh ? 0u : 6u);
        ExpectSameNorms(NormsOfArchive(*archive, track), kept);
    }
    // And a new run is judged by them as before.
    std::optional<archive::RunArchive> archive = archive::RunArchive::Open(folder, DescribeRaceBytes, 2, opening);
    ASSERT_TRUE(archive);
    RunJudge judge(*archive);
    // On a track without a population this forgery would get no reason at all, so "too-fast" shows
    // that the reopened archive's runs are really used.
    const std::optional<JudgedRun> run =
        judge.Judge(SequenceRun {Ride("Eve", 0, 7000), testing::Forgery::EveryOtherFrame}.File());
    ASSERT_TRUE(run);
    EXPECT_EQ(league::ReasonKeys(run->verdict.reasons), "too-fast");
}

TEST(RunJudge, TheSameBytesAreOneRunAndAFailedFileIsPrintedOnce) {
    archive::RunArchive archive = archive::RunArchive::InMemory();
    RunJudge judge(archive);
    const TakenFile file = Taken(Ride("Ann", 0, 6000));
    // True means newly kept. From here on the same bytes are known, and judging them gives
    // nothing.
    EXPECT_TRUE(judge.KeepExisting(file));
    EXPECT_FALSE(judge.Judge(file));  // there at the start: not new
    TakenFile renamed = file;
    // Another name does not make another run: the bytes decide.
    renamed.path = "Copy of Replay_0.dat";
    EXPECT_FALSE(judge.Judge(renamed));
    TakenFile garbage;
    garbage.path = "junk.dat";
    garbage.read.bytes = "not a race file";
    // An unreadable file still gives a result the first time, so that the failure can be told.
    const std::optional<JudgedRun> failed = judge.Judge(garbage);
    ASSERT_TRUE(failed);
    EXPECT_EQ(league::VerdictKey(failed->verdict.verdict), "failed");
    EXPECT_EQ(league::ReasonKeys(failed->verdict.reasons), "wrong-file");
    EXPECT_EQ(failed->archiveFile, "");
    // The garbage is not in the archive, so the judge itself has to remember which failed bytes it
    // has reported.
    EXPECT_FALSE(judge.Judge(garbage));
    // Just the one ride: its renamed copy added nothing and the garbage was not kept.
    EXPECT_EQ(archive.Size(), 1u);
}

TEST(FollowRow, TheBatchColumnsThenTheFollowersOwn) {
    archive::RunArchive archive = archive::RunArchive::InMemory();
    RunJudge judge(archive);
    // Judged only to set the best of 6000 that the next run is measured against.
    judge.Judge(Taken(Ride("Ann", 0, 6000)));
    const std::optional<JudgedRun> run = judge.Judge(Taken(Ride("Ann", 0, 6025)));
    ASSERT_TRUE(run);
    const std::vector<TableField> row = FollowRow(*run);
    const auto& columns = FollowTableColumns();
    ASSERT_EQ(row.size(), columns.size());
    ASSERT_EQ(columns.size(), batch::kTableColumns.size() + 7);
    // Looks a value up by column name, so the checks do not depend on positions. An unknown name
    // gives a text that matches none of the expected values, and the check fails.
    const auto field = [&](std::string_view name) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] == name) {
                return row[i];
            }
        }
        return TableField {TableField::Kind::Text, "no such column"};
    };
    EXPECT_EQ(field("verdict"), TextField("ok"));
    EXPECT_EQ(field("reasons"), TableField {});  // none: null in JSON
    EXPECT_EQ(field("run_id"), TextField(RunIdOf(Taken(Ride("Ann", 0, 6025)).read.bytes)));
    EXPECT_EQ(field("archive_file"), TableField {});  // kept in memory only
    EXPECT_EQ(field("best_before_s"), NumberField("60.00"));
    // 6025 - 6000 = 25 ticks. The table has no plus sign, unlike the standing line and the
    // overlay.
    EXPECT_EQ(field("gap_s"), NumberField("0.25"));
    EXPECT_EQ(field("new_best"), NumberField("false"));
    EXPECT_EQ(field("displayed_time_s"), NumberField("60.25"));
    const std::vector<TableField> first = FollowRow(*judge.Judge(Taken(Ride("Ann", 0, 5900))));
    // The 6025 was slower, so the best is still 6000 and 5900 gives -100 ticks. Positions are used
    // because the lookup above reads the other row; the gap is the last column but one.
    EXPECT_EQ(first[columns.size() - 2], NumberField("-1.00"));  // faster: negative, no plus sign
    EXPECT_EQ(first[columns.size() - 1], NumberField("true"));
}

TEST(OverlayText, TrackTimeBestAndGap) {
    // The facts are track, time, best before and whether the run counts. A slower run shows its
    // gap with a plus, 6123 - 6000 as +1.23, an equal one 0.00 without a sign, and a faster or
    // first one "new best". Without an earlier best the Best line is left out, and a run that does
    // not count says so instead of claiming a new best.
    const struct {
        OverlayFacts facts;
        const char* text;
    } cases[] = {
        {{"Glacier", 6123, 6000, true}, "Track: Glacier\nTime: 61.23\nBest: 60.00\nGap: +1.23\n"},
        {{"Glacier", 5900, 6000, true}, "Track: Glacier\nTime: 59.00\nBest: 60.00\nGap: new best\n"},
        {{"Glacier", 5900, std::nullopt, true}, "Track: Glacier\nTime: 59.00\nGap: new best\n"},
        {{"Glacier", 6000, 6000, true}, "Track: Glacier\nTime: 60.00\nBest: 60.00\nGap: 0.00\n"},
        {{"", 100, std::nullopt, false}, "Track: no track\nTime: 1.00\nGap: does not count\n"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(OverlayText(test.facts), test.text);
    }
}

}  // namespace
}  // namespace kolvari::follow
