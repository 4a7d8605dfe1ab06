// The per-frame trace: what the step rules made of each frame, and that
// asking for it changes nothing of the summary.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/coordinate.h"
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

// Writes a race of the raw coordinate words (ticks 301, 302, ...) with the
// finish at `finishTick` and loads it with its trace.
RaceSummary Load(const std::string& path, const std::vector<std::array<std::uint32_t, 3>>& raw,
                 std::int32_t finishTick, RaceTrace* trace = nullptr) {
    testing::RaceFileBuilder builder;
    builder.Name("Batches").Recording(300 + static_cast<std::int32_t>(raw.size())).Ticks(342, 700, finishTick);
    for (const auto& frame : raw) {
        builder.RawFrame(frame[0], frame[1], frame[2]);
    }
    builder.WriteTo(path);
    RaceSummary loaded;
    EXPECT_TRUE(LoadRaceFile(path, loaded, trace).Loaded());
    return loaded;
}

// The load reads frames in batches; taken one by one through AddFrame the
// same positions must give the same trace and figures. Returns how many steps
// the quick double length deferred to the extended one.
int ExpectLoadedAsTakenOneByOne(const std::string& path, const std::vector<std::array<std::uint32_t, 3>>& raw,
                                std::int32_t finishTick) {
    RaceTrace trace;
    const RaceSummary loaded = Load(path, raw, finishTick, &trace);

    RaceSummary oneByOne;
    oneByOne.FinishTick = loaded.FinishTick;
    MotionStatistics statistics(oneByOne);
    EXPECT_EQ(trace.size(), raw.size());
    int deferred = 0;
    for (std::size_t i = 0; i < raw.size() && i < trace.size(); ++i) {
        const Position position {DecodeCoordinate(raw[i][0]), DecodeCoordinate(raw[i][1]), DecodeCoordinate(raw[i][2])};
        const TraceFrame frame = statistics.AddFrame(position);
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(trace[i].tick, frame.tick);
        EXPECT_EQ(trace[i].kind, frame.kind);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(trace[i].stepDistance), std::bit_cast<std::uint32_t>(frame.stepDistance));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(trace[i].speed), std::bit_cast<std::uint32_t>(frame.speed));
        if (i > 0 && frame.kind != K::NoStep) {
            deferred += !DoubleStepIsSafe(DoubleStepLength(trace[i - 1].position, position));
        }
    }
    statistics.Finish();
    EXPECT_EQ(loaded.RouteLength, oneByOne.RouteLength);
    EXPECT_EQ(loaded.MaxSpeed, oneByOne.MaxSpeed);
    EXPECT_EQ(loaded.AverageSpeed, oneByOne.AverageSpeed);
    EXPECT_EQ(loaded.DistanceBreaks, oneByOne.DistanceBreaks);
    EXPECT_EQ(loaded.DistanceBreaksBeforeFinish, oneByOne.DistanceBreaksBeforeFinish);
    EXPECT_EQ(loaded.SpeedBreaks, oneByOne.SpeedBreaks);
    EXPECT_EQ(loaded.SpeedBreaksBeforeFinish, oneByOne.SpeedBreaksBeforeFinish);
    EXPECT_EQ(loaded.PositionSignature, oneByOne.PositionSignature);
    EXPECT_EQ(loaded.SpeedSignature, oneByOne.SpeedSignature);
    EXPECT_EQ(loaded.TrackName, oneByOne.TrackName);
    return deferred;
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

// The load reads frames in batches and measures their steps together; taken
// one by one through AddFrame the same positions must give the same trace and
// figures. The ride crosses several batch ends with incomplete and all-zero
// positions and no-value patterns around them, stands still (the signatures
// are asked for on every frame), and moves in steps whose length lies next to
// a float32 midpoint, where the quick double length defers to the extended one.
TEST_F(LoadWithTrace, FramesReadInBatchesAreTheFramesTakenOneByOne) {
    constexpr std::uint32_t kNoValue = 0xFFFFFFFFu;
    constexpr std::uint32_t kZero = 0;
    std::vector<std::array<std::uint32_t, 3>> raw;
    const auto add = [&raw](float x, float y, float z) {
        raw.push_back({std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y), std::bit_cast<std::uint32_t>(z)});
    };
    for (int i = 0; i < 40; ++i) {
        add(100.0f, 30.0f, 6.0773f);  // standing at a start place
    }
    // Steps of about 0.96 m between A and points B whose distance from A
    // sweeps across a float32 midpoint in steps of a few last bits of a double.
    const std::uint32_t m = (1u << 24) + 12345 * 2 + 1;
    const long double rest = 2.0L * m - 1;
    const float dy = static_cast<float>(std::sqrt(rest - 4.0L));
    const long double dzCentre = std::sqrt(rest - static_cast<long double>(dy) * dy);
    const float ax = -0x1p25f * 0x1p-25f;
    const float ay = -4096.0f * 0x1p-25f;
    const float az = 0x1p-19f;  // kept above the 0.000001 that reads as 0
    for (int j = -300; j <= 300; ++j) {
        const float dz = static_cast<float>(dzCentre + 0x1p-28L * m / dzCentre * j / 10.0L);
        add(ax, ay, az);
        add(static_cast<float>((m - 1.0 - 0x1p25) * 0x1p-25), (dy - 4096.0f) * 0x1p-25f, static_cast<float>(az + dz * 0x1p-25));
    }
    // Incomplete and all-zero positions and no-value patterns on batch ends
    // (a batch holds 256 frames); the end after frame 767 keeps its steps.
    for (const std::size_t at : {255u, 256u, 511u, 512u, 513u, 1023u, 1024u}) {
        raw[at] = at % 2 ? std::array<std::uint32_t, 3> {kZero, kZero, kZero}
                         : std::array<std::uint32_t, 3> {raw[at][0], kNoValue, raw[at][2]};
    }
    EXPECT_GT(ExpectLoadedAsTakenOneByOne(folder.File("batches.dat"), raw, 1100), 0)
        << "no step met the margin around a midpoint";
}

// Batches of plain steps skip the rules' decisions unless a spike or a
// signature is pending or the frame before the batch is all zero; each ride
// puts one of these on a batch's end (a batch holds 256 frames: frames 0 to
// 255, 256 to 511, ...) in a glide of 45 km/h.
struct QuietRide {
    const char* what;
    std::int32_t finishTick;
    void (*shape)(std::vector<Position>& frames);
    bool track;  // the ride starts at a track's start place and is identified
};

void PrintTo(const QuietRide& ride, std::ostream* out) { *out << ride.what; }

class QuietBatches : public ::testing::TestWithParam<QuietRide> {
protected:
    testing::TempFolder folder;
};

TEST_P(QuietBatches, AreTheFramesTakenOneByOne) {
    const QuietRide& ride = GetParam();
    std::vector<Position> frames(1100);
    Position p {100.0f, 30.0f, 6.0773f};  // a start place
    for (Position& frame : frames) {
        frame = p;
        p.x += 0.125f;
    }
    ride.shape(frames);
    std::vector<std::array<std::uint32_t, 3>> raw;
    for (const Position& frame : frames) {
        raw.push_back({std::bit_cast<std::uint32_t>(frame.x), std::bit_cast<std::uint32_t>(frame.y),
                       std::bit_cast<std::uint32_t>(frame.z)});
    }
    const RaceSummary loaded = Load(folder.File("quiet.dat"), raw, ride.finishTick);
    ExpectLoadedAsTakenOneByOne(folder.File("quiet.dat"), raw, ride.finishTick);
    EXPECT_EQ(!loaded.TrackName.empty() && loaded.TrackName != "not identified", ride.track) << loaded.TrackName;
}

// Moves frames `from` on by `step` along x.
void Shift(std::vector<Position>& frames, std::size_t from, float step) {
    for (std::size_t i = from; i < frames.size(); ++i) {
        frames[i].x += step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rides, QuietBatches,
    ::testing::Values(
        QuietRide {"a glide, the finish inside a batch", 301 + 600, [](std::vector<Position>&) {}, true},
        QuietRide {"a glide, the finish on a batch's last frame", 301 + 511, [](std::vector<Position>&) {}, true},
        QuietRide {"a spike on a batch's last frame, then a slow step: a speed break", 1000,
                   [](std::vector<Position>& f) {
                       Shift(f, 511, 0.625f);   // 270 km/h after 45
                       Shift(f, 512, -0.09375f);  // 11.25 km/h
                   },
                   true},
        QuietRide {"standing for a whole batch: the signature is taken in the next", 1000,
                   [](std::vector<Position>& f) {
                       for (std::size_t i = 0; i < 256; ++i) {
                           f[i] = f[0];
                       }
                       Shift(f, 256, -0.125f * 255);
                   },
                   true},
        // Next to the origin, so that the step from the all-zero frame would
        // be a plain one; the track is identified anew from frame 769's step.
        QuietRide {"an all-zero frame on a batch's last: the next batch starts without a step", 1000,
                   [](std::vector<Position>& f) {
                       f[767] = {0.0f, 0.0f, 0.0f};
                       for (std::size_t i = 768; i < f.size(); ++i) {
                           f[i] = {0.125f * static_cast<float>(i - 767), 0.125f, 0.125f};
                       }
                   },
                   false},
        QuietRide {"a coordinate of 0 on a batch's last: the step after it is measured", 1000,
                   [](std::vector<Position>& f) { f[511].y = 0.0f; }, true},
        QuietRide {"no start place: no track from the first step", 1000,
                   [](std::vector<Position>& f) { Shift(f, 0, 5000.0f); }, false}),
    [](const ::testing::TestParamInfo<QuietRide>& info) { return "case" + std::to_string(info.index); });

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

// Ten frames at ticks 301 ... 310.
RaceTrace TenFrames() {
    RaceTrace trace;
    for (std::int32_t tick = 301; tick <= 310; ++tick) {
        trace.push_back(TraceFrame {tick, {1.0f, 2.0f, 3.0f}, 0.0f, 0.0f, K::Step});
    }
    return trace;
}

TEST(FrameAtTick, FindsTheFrameOrNothing) {
    const RaceTrace trace = TenFrames();
    ASSERT_NE(FrameAtTick(trace, 305), nullptr);
    EXPECT_EQ(FrameAtTick(trace, 305)->tick, 305);
    EXPECT_EQ(FrameAtTick(trace, 300), nullptr);
    EXPECT_EQ(FrameAtTick(trace, 311), nullptr);
    EXPECT_EQ(FrameAtTick({}, 301), nullptr);
    // A trace whose ticks are not one a frame is searched.
    RaceTrace gapped = trace;
    gapped.erase(gapped.begin() + 2);
    EXPECT_EQ(FrameAtTick(gapped, 303), nullptr);
    ASSERT_NE(FrameAtTick(gapped, 306), nullptr);
    EXPECT_EQ(FrameAtTick(gapped, 306)->tick, 306);
}

TEST(FrameAtTick, IndexNearTickAndAmongFramesKeepInsideTheTrace) {
    const RaceTrace trace = TenFrames();
    const struct {
        std::int32_t tick;
        std::size_t index;
        bool among;
    } cases[] = {{-5, 0, false}, {300, 0, false}, {301, 0, true}, {305, 4, true}, {310, 9, true}, {311, 9, false},
                 {2147483647, 9, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IndexNearTick(trace, c.tick), c.index) << c.tick;
        EXPECT_EQ(AmongFrames(trace, c.tick), c.among) << c.tick;
    }
    EXPECT_EQ(IndexNearTick({}, 301), 0u);
    EXPECT_FALSE(AmongFrames({}, 301));
}

}  // namespace
}  // namespace kolvari
