#include "league/run_verdict.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kolvari::league {
namespace {

// A clean run on a known track; each case changes what it names.
RaceSummary CleanRun() {
    RaceSummary summary;
    summary.TrackName = "Track 70";
    summary.StartTick = 342;
    summary.FinishTick = 7000;
    summary.RecordingTicks = 7100;
    return summary;
}

struct VerdictCase {
    const char* name;
    void (*change)(RaceSummary&);
    const char* verdict;
    const char* reasons;
};

const VerdictCase kCases[] = {
    {"clean", [](RaceSummary&) {}, "ok", ""},
    {"breaks only after the finish",
     [](RaceSummary& s) {
         s.DistanceBreaks = 2;
         s.SpeedBreaks = 3;
     },
     "ok", ""},
    {"distance break before the finish", [](RaceSummary& s) { s.DistanceBreaksBeforeFinish = 1; }, "review",
     "distance-break"},
    {"speed break before the finish", [](RaceSummary& s) { s.SpeedBreaksBeforeFinish = 2; }, "review",
     "speed-break"},
    {"recording ends before the finish", [](RaceSummary& s) { s.RecordingTicks = 6999; }, "review", "no-finish"},
    {"recording ends at the finish", [](RaceSummary& s) { s.RecordingTicks = 7000; }, "ok", ""},
    {"finish at the start", [](RaceSummary& s) { s.FinishTick = 342; }, "review", "bad-ticks"},
    {"finish before the start", [](RaceSummary& s) { s.FinishTick = 300; }, "review", "bad-ticks"},
    {"displayed time wraps below zero",
     [](RaceSummary& s) {
         s.StartTick = -2147483000;
         s.FinishTick = 2147483000;
         s.RecordingTicks = 2147483100;
     },
     "review", "bad-ticks"},
    {"track not identified", [](RaceSummary& s) { s.TrackName = "not identified"; }, "review", "unknown-track"},
    {"track never taken", [](RaceSummary& s) { s.TrackName.clear(); }, "review", "unknown-track"},
    {"every reason, in one order",
     [](RaceSummary& s) {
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
        RaceSummary summary = CleanRun();
        c.change(summary);
        // Every frame the header announces was read.
        LoadOutcome outcome;
        outcome.frames = summary.RecordingTicks - 300;
        const RunVerdict verdict = VerdictOf(outcome, summary);
        EXPECT_EQ(VerdictKey(verdict.verdict), c.verdict);
        EXPECT_EQ(ReasonKeys(verdict.reasons), c.reasons);
    }
}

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
