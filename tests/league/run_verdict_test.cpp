/*
 * Checks how VerdictOf turns a load's outcome and the run's summary into a verdict and a list of
 * reasons. The table starts each case from a clean run and a complete load, then changes a few
 * fields, so the expected reasons follow from those changes alone. Frames begin at tick 301, so n
 * frames end at tick 300 + n, and both that tick and the recording's stated length must reach the
 * finish. Many cases sit on either side of a limit. Two further tests cover files cut short and
 * loads that failed, where the summary has no say.
 */
#include "league/run_verdict.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace kolvari::league {
namespace {

// A clean run on a known track; each case changes what it names.
RaceSummary CleanRun() {
    // Start 342 comes after the first frame at 301, the finish lies after the start, and the
    // recording runs 100 ticks past it. CheckpointTick keeps its default, which raises no reason;
    // other values outside the race, such as -1, do.
    RaceSummary summary;
    summary.TrackName = "Track 70";
    summary.StartTick = 342;
    summary.FinishTick = 7000;
    summary.RecordingTicks = 7100;
    return summary;
}

// The clean run's file holds every frame of its recording: ticks 301 to 7100.
LoadOutcome CleanLoad() {
    // Only the frame count is set, to 6800. The status keeps its default, which counts as loaded.
    LoadOutcome outcome;
    outcome.frames = 7100 - 300;
    return outcome;
}

// One change to the clean run and its load. `change` is a plain function pointer, so the lambdas
// in the table cannot capture anything. `reasons` holds the keys separated by single spaces, and
// is empty for an ok run.
struct VerdictCase {
    const char* name;
    void (*change)(RaceSummary&, LoadOutcome&);
    const char* verdict;
    const char* reasons;
};

// The order of the reasons is part of what is expected. The last case sets the speed break before
// the distance break, yet distance-break is listed first.
const VerdictCase kCases[] = {
    {"clean", [](RaceSummary&, LoadOutcome&) {}, "ok", ""},
    {"breaks only after the finish",
     [](RaceSummary& s, LoadOutcome&) {
         // These count breaks over the whole recording. The two BeforeFinish counts stay at zero,
         // and only those lead to a review.
         s.DistanceBreaks = 2;
         s.SpeedBreaks = 3;
     },
     "ok", ""},
    {"distance break before the finish", [](RaceSummary& s, LoadOutcome&) { s.DistanceBreaksBeforeFinish = 1; }, "review",
     "distance-break"},
    {"speed break before the finish", [](RaceSummary& s, LoadOutcome&) { s.SpeedBreaksBeforeFinish = 2; }, "review",
     "speed-break"},
    {"recording ends before the finish", [](RaceSummary& s, LoadOutcome&) { s.RecordingTicks = 6999; }, "review", "no-finish"},
    {"recording ends at the finish", [](RaceSummary& s, LoadOutcome&) { s.RecordingTicks = 7000; }, "ok", ""},
    {"finish at the start", [](RaceSummary& s, LoadOutcome&) { s.FinishTick = 342; }, "review", "bad-ticks"},
    {"finish before the start", [](RaceSummary& s, LoadOutcome&) { s.FinishTick = 300; }, "review", "bad-ticks"},
    {"displayed time wraps below zero",
     [](RaceSummary& s, LoadOutcome& o) {
         // Finish minus start is 4294966000, which wraps to -1296 in 32 bits although the finish
         // is after the start. The recording and the frames both reach the finish, so bad-ticks is
         // the only reason left.
         s.StartTick = -2147483000;
         s.FinishTick = 2147483000;
         s.RecordingTicks = 2147483100;
         o.frames = 2147483100 - 300;
     },
     "review", "bad-ticks"},
    {"frames end before the finish", [](RaceSummary&, LoadOutcome& o) { o.frames = 6699; }, "review",
     "no-finish"},
    {"frames end at the finish", [](RaceSummary&, LoadOutcome& o) { o.frames = 6700; }, "ok", ""},
    {"1,000 frames, the finish at tick 7783",
     [](RaceSummary& s, LoadOutcome& o) {
         // 1000 frames end at tick 1300, far before 7783. The stated length of 7883 would cover
         // the finish, so the frames alone decide this case.
         s.FinishTick = 7783;
         s.RecordingTicks = 7883;
         o.frames = 1000;
     },
     "review", "no-finish"},
    {"no frame at all", [](RaceSummary&, LoadOutcome& o) { o.frames = 0; }, "review", "no-finish"},
    {"recording length at the lowest 32-bit value",
     [](RaceSummary& s, LoadOutcome&) { s.RecordingTicks = std::numeric_limits<std::int32_t>::min(); }, "review",
     "no-finish"},
    {"finish at the highest 32-bit value, recording too",
     [](RaceSummary& s, LoadOutcome&) {
         // The recording's length equals the finish and passes. The 6800 frames end at tick 7100,
         // which gives no-finish, and the time from tick 342 still fits in 32 bits, so bad-ticks
         // is not added.
         s.FinishTick = std::numeric_limits<std::int32_t>::max();
         s.RecordingTicks = std::numeric_limits<std::int32_t>::max();
     },
     "review", "no-finish"},
    {"start before the first frame", [](RaceSummary& s, LoadOutcome&) { s.StartTick = 300; }, "review",
     "bad-ticks"},
    {"start at the first frame", [](RaceSummary& s, LoadOutcome&) { s.StartTick = 301; }, "ok", ""},
    {"start tick -100000", [](RaceSummary& s, LoadOutcome&) { s.StartTick = -100000; }, "review", "bad-ticks"},
    {"finish one tick after the start", [](RaceSummary& s, LoadOutcome&) { s.FinishTick = 343; }, "ok", ""},
    {"checkpoint between the start and the finish", [](RaceSummary& s, LoadOutcome&) { s.CheckpointTick = 343; },
     "ok", ""},
    {"checkpoint one before the finish", [](RaceSummary& s, LoadOutcome&) { s.CheckpointTick = 6999; }, "ok", ""},
    {"checkpoint at the start", [](RaceSummary& s, LoadOutcome&) { s.CheckpointTick = 342; }, "review",
     "bad-ticks"},
    {"checkpoint at the finish", [](RaceSummary& s, LoadOutcome&) { s.CheckpointTick = 7000; }, "review",
     "bad-ticks"},
    {"checkpoint after the finish", [](RaceSummary& s, LoadOutcome&) { s.CheckpointTick = 7010; }, "review",
     "bad-ticks"},
    {"checkpoint at the lowest 32-bit value",
     [](RaceSummary& s, LoadOutcome&) { s.CheckpointTick = std::numeric_limits<std::int32_t>::min(); }, "review",
     "bad-ticks"},
    {"checkpoint before the first frame", [](RaceSummary& s, LoadOutcome&) { s.CheckpointTick = -1; }, "review",
     "bad-ticks"},
    {"track not identified", [](RaceSummary& s, LoadOutcome&) { s.TrackName = "not identified"; }, "review", "unknown-track"},
    {"track never taken", [](RaceSummary& s, LoadOutcome&) { s.TrackName.clear(); }, "review", "unknown-track"},
    {"every reason, in one order",
     [](RaceSummary& s, LoadOutcome&) {
         // Finish 100 lies before start 342, which gives bad-ticks, and a recording of 50 ticks
         // ends before tick 100, which gives no-finish.
         s.TrackName = "not identified";
         s.FinishTick = 100;
         s.RecordingTicks = 50;
         s.SpeedBreaksBeforeFinish = 1;
         s.DistanceBreaksBeforeFinish = 1;
     },
     "review", "distance-break speed-break no-finish bad-ticks unknown-track"},
};

TEST(VerdictOf, NamesEveryReasonOfALoadedRun) {
    for (const VerdictCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that no change carries over into the next one.
        RaceSummary summary = CleanRun();
        LoadOutcome outcome = CleanLoad();
        c.change(summary, outcome);
        const RunVerdict verdict = VerdictOf(outcome, summary);
        EXPECT_EQ(VerdictKey(verdict.verdict), c.verdict);
        EXPECT_EQ(ReasonKeys(verdict.reasons), c.reasons);
    }
}

// The summary is the clean run's each time, with its finish at 7000 and a stated length of 7100.
// 6700 frames end exactly at tick 7000 and are enough; 6699 end at 6999 and are not.
TEST(VerdictOf, AFileCutShortOfTheFinishHasNoFinishWhateverItsHeaderSays) {
    const struct {
        std::int64_t frames;  // read from tick 301 on
        const char* reasons;
    } cases[] = {
        {6800, ""},           // up to the recording's end
        {6700, ""},           // the last frame is the finish's
        {6699, "no-finish"},  // the game stopped writing a tick before it
        {0, "no-finish"},
    };
    for (const auto& c : cases) {
        LoadOutcome outcome;
        outcome.frames = c.frames;
        EXPECT_EQ(ReasonKeys(VerdictOf(outcome, CleanRun()).reasons), c.reasons) << c.frames;
    }
}

TEST(VerdictOf, AFailedLoadIsFailedWithItsStatusWhateverTheSummaryHolds) {
    const struct {
        LoadStatus status;
        const char* key;
    } cases[] = {{LoadStatus::CannotOpen, "cannot-open"}, {LoadStatus::Empty, "empty"},
                 {LoadStatus::WrongFile, "wrong-file"}};
    RaceSummary partial = CleanRun();
    // On a loaded run this count would give a review with distance-break. Here the load's own
    // status must be the only reason, which shows that the summary is not consulted.
    partial.DistanceBreaksBeforeFinish = 4;  // left by a load that stopped early
    for (const auto& c : cases) {
        LoadOutcome outcome;
        outcome.status = c.status;
        const RunVerdict verdict = VerdictOf(outcome, partial);
        EXPECT_EQ(VerdictKey(verdict.verdict), "failed");
        EXPECT_EQ(ReasonKeys(verdict.reasons), c.key);
    }
}

}  // namespace
}  // namespace kolvari::league
