// The per-frame trace: what the step rules made of each frame, and that
// asking for it changes nothing of the summary.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/load_race.h"
#include "analysis/motion_statistics.h"
#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"
#include "support/race_summary_printer.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

using K = FrameKind;

// The kind, step distance and speed expected of one frame.
struct Expected {
    FrameKind kind;
    float stepDistance;
    float speed;
};

struct TraceCase {
    const char* what;
    std::int32_t finishTick;
    std::vector<Position> frames;  // ticks 301, 302, ...
    std::vector<Expected> expected;
};

std::vector<TraceFrame> Trace(std::int32_t finishTick, const std::vector<Position>& frames) {
    RaceSummary summary;
    summary.FinishTick = finishTick;
    MotionStatistics statistics(summary);
    std::vector<TraceFrame> trace;
    for (const Position& p : frames) {
        trace.push_back(statistics.AddFrame(p));
    }
    statistics.Finish();
    return trace;
}

class TraceKinds : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceKinds, EveryFrameCarriesItsTickPositionStepAndKind) {
    const TraceCase& c = GetParam();
    const std::vector<TraceFrame> trace = Trace(c.finishTick, c.frames);
    ASSERT_EQ(trace.size(), c.expected.size());
    for (std::size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(trace[i].tick, 301 + static_cast<std::int32_t>(i));
        EXPECT_EQ(trace[i].position.x, c.frames[i].x);
        EXPECT_EQ(trace[i].position.y, c.frames[i].y);
        EXPECT_EQ(trace[i].position.z, c.frames[i].z);
        EXPECT_EQ(trace[i].kind, c.expected[i].kind);
        EXPECT_EQ(trace[i].stepDistance, c.expected[i].stepDistance);
        EXPECT_EQ(trace[i].speed, c.expected[i].speed);
    }
}

// Steps along x from 1 m: 0.0625 m a tick is 22.5 km/h, 0.03125 m 11.25 km/h,
// 0.5625 m 202.5 km/h, 0.25 m 90 km/h, 2 m a distance break of 720 km/h.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, TraceKinds,
    ::testing::Values(
        TraceCase {"first frame, ordinary step, distance break",
                   100000,
                   {{1, 1, 1}, {1.0625f, 1, 1}, {3.0625f, 1, 1}},
                   {{K::NoStep, 0, 0}, {K::Step, 0.0625f, 22.5f}, {K::DistanceBreak, 2.0f, 720.0f}}},
        TraceCase {"a spike followed by a slow step is a speed break",
                   100000,
                   {{1, 1, 1}, {1.0625f, 1, 1}, {1.625f, 1, 1}, {1.65625f, 1, 1}},
                   {{K::NoStep, 0, 0}, {K::Step, 0.0625f, 22.5f}, {K::Spike, 0.5625f, 202.5f},
                    {K::SpeedBreak, 0.03125f, 11.25f}}},
        TraceCase {"a spike followed by a fast step: the step is ordinary",
                   100000,
                   {{1, 1, 1}, {1.0625f, 1, 1}, {1.625f, 1, 1}, {1.875f, 1, 1}},
                   {{K::NoStep, 0, 0}, {K::Step, 0.0625f, 22.5f}, {K::Spike, 0.5625f, 202.5f},
                    {K::Step, 0.25f, 90.0f}}},
        TraceCase {"a coordinate of 0 makes an incomplete position; the next step is measured from it",
                   100000,
                   {{1, 1, 1}, {1.0625f, 0, 1}, {1.0625f, 0.75f, 1}, {1.125f, 0.75f, 1}},
                   {{K::NoStep, 0, 0}, {K::NoStep, 0, 0}, {K::Step, 0.75f, 270.0f}, {K::Step, 0.0625f, 22.5f}}},
        TraceCase {"an all-zero frame: the frame after it has no position to measure from",
                   100000,
                   {{1, 1, 1}, {0, 0, 0}, {1.0625f, 1, 1}, {1.125f, 1, 1}},
                   {{K::NoStep, 0, 0}, {K::NoStep, 0, 0}, {K::NoStep, 0, 0}, {K::Step, 0.0625f, 22.5f}}},
        // 202.5 km/h after a distance break's 720 km/h does not double it: no
        // spike, so the slow step after it is ordinary.
        TraceCase {"breaks before and after the finish keep their kind and tick",
                   302,
                   {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {5.5625f, 1, 1}, {5.59375f, 1, 1}},
                   {{K::NoStep, 0, 0}, {K::DistanceBreak, 2.0f, 720.0f}, {K::DistanceBreak, 2.0f, 720.0f},
                    {K::Step, 0.5625f, 202.5f}, {K::Step, 0.03125f, 11.25f}}}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return "case" + std::to_string(info.index); });

std::int32_t CountKind(const RaceTrace& trace, FrameKind kind, std::int32_t lastTick) {
    std::int32_t count = 0;
    for (const TraceFrame& frame : trace) {
        count += frame.kind == kind && frame.tick <= lastTick ? 1 : 0;
    }
    return count;
}

class LoadWithTrace : public ::testing::Test {
protected:
    testing::TempFolder folder;
};

TEST_F(LoadWithTrace, TheTraceChangesNothingOfTheSummaryAndItsBreaksAreTheCounted) {
    const std::string path = folder.File("ride.dat");
    testing::MakeSyntheticRide({.frames = 20000}).WriteTo(path);

    RaceSummary plain;
    const LoadOutcome plainOutcome = LoadRaceFile(path, plain);
    RaceSummary traced;
    RaceTrace trace = {TraceFrame {}};  // a trace of an earlier load is replaced
    const LoadOutcome tracedOutcome = LoadRaceFile(path, traced, &trace);

    EXPECT_EQ(traced, plain);
    EXPECT_EQ(tracedOutcome, plainOutcome);
    EXPECT_TRUE(plainOutcome.Loaded());
    EXPECT_EQ(plainOutcome.frames, 20000);
    ASSERT_EQ(trace.size(), 20000u);
    EXPECT_EQ(trace.front().tick, 301);
    EXPECT_EQ(trace.back().tick, 301 + 19999);

    const std::int32_t everyTick = trace.back().tick;
    EXPECT_EQ(CountKind(trace, K::DistanceBreak, everyTick), plain.DistanceBreaks);
    EXPECT_EQ(CountKind(trace, K::DistanceBreak, plain.FinishTick), plain.DistanceBreaksBeforeFinish);
    EXPECT_EQ(CountKind(trace, K::SpeedBreak, everyTick), plain.SpeedBreaks);
    EXPECT_EQ(CountKind(trace, K::SpeedBreak, plain.FinishTick), plain.SpeedBreaksBeforeFinish);
    EXPECT_GT(plain.DistanceBreaks, 0);
    EXPECT_GT(plain.SpeedBreaks, 0);

    // The route is the float32 sum of the ordinary steps up to the finish, in order.
    float route = 0.0f;
    for (const TraceFrame& frame : trace) {
        const bool counted = frame.kind == K::Step || frame.kind == K::Spike || frame.kind == K::SpeedBreak;
        if (counted && frame.tick <= plain.FinishTick) {
            route = static_cast<float>(static_cast<long double>(route) + frame.stepDistance);
        }
    }
    EXPECT_EQ(route, plain.RouteLength);
}

TEST_F(LoadWithTrace, AFailedLoadLeavesAnEmptyTrace) {
    const std::string path = folder.File("cut.dat");
    testing::RaceFileBuilder().Name("AB").CutTo(25).WriteTo(path);
    RaceSummary summary;
    RaceTrace trace = {TraceFrame {}};
    const LoadOutcome outcome = LoadRaceFile(path, summary, &trace);
    EXPECT_EQ(outcome.status, LoadStatus::WrongFile);
    EXPECT_EQ(outcome.field, RaceField::RacerName);
    EXPECT_EQ(outcome.endOffset, 25);
    EXPECT_TRUE(trace.empty());

    const LoadOutcome missing = LoadRaceFile(folder.File("missing.dat"), summary, &trace);
    EXPECT_EQ(missing.status, LoadStatus::CannotOpen);
    EXPECT_EQ(missing.openFailure, OpenFailure::NoSuchFile);
}

}  // namespace
}  // namespace kolvari
