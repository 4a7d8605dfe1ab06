/*
 * Feeds positions to MotionStatistics one frame at a time and checks what it leaves in the
 * RaceSummary it was given. RunFrames holds the usual order: set the finish tick, construct the
 * statistics, add the frames from tick 301 on, call Finish, then read the summary. The table of
 * steps covers the limits for breaks and speed spikes, and later tests cover the average speed,
 * the rounding and the track identification. The signatures and the track text are already
 * readable between frames, which the signature test uses.
 */
#include "analysis/motion_statistics.h"

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/signatures.h"
#include "analysis/track_tables.h"
#include "support/race_summary_printer.h"

namespace kolvari {
namespace {

// What a run of frames leaves in the summary's statistics.
struct Outcome {
    float route = 0.0f;
    float maxSpeed = 0.0f;
    std::int32_t distanceBreaksBefore = 0;
    // Counts the breaks over the whole run, including those already counted before the finish.
    std::int32_t distanceBreaks = 0;
    std::int32_t speedBreaksBefore = 0;
    std::int32_t speedBreaks = 0;
};

struct StepCase {
    const char* what;
    std::int32_t finishTick;  // the frames are ticks 301, 302, ...
    std::vector<Position> frames;
    Outcome expected;
};

RaceSummary RunFrames(std::int32_t finishTick, const std::vector<Position>& frames) {
    RaceSummary summary;
    // Set before the first frame, because the route and the before-finish counts depend on whether
    // a frame's tick lies past it.
    summary.FinishTick = finishTick;
    MotionStatistics statistics(summary);
    for (const Position& p : frames) {
        statistics.AddFrame(p);
    }
    statistics.Finish();
    return summary;
}

// Steps along x from 1 m; distances that are sums of powers of two stay exact.
std::vector<Position> Steps(std::initializer_list<float> distances) {
    // The first position yields no step, so n distances make n + 1 frames. The coordinates stay
    // away from 0 because a zero coordinate marks an incomplete position.
    std::vector<Position> frames {{1.0f, 1.0f, 1.0f}};
    float x = 1.0f;
    for (float d : distances) {
        x += d;
        frames.push_back({x, 1.0f, 1.0f});
    }
    return frames;
}

class StepRules : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepRules, CountRouteSpeedAndBreaks) {
    const StepCase& c = GetParam();
    const RaceSummary s = RunFrames(c.finishTick, c.frames);
    // Floats are compared exactly here. The steps are mostly binary fractions, so a sum such as
    // 0.015625 + 0.5625 + 0.03125 = 0.609375 carries no rounding error.
    EXPECT_EQ(s.RouteLength, c.expected.route) << c.what;
    EXPECT_EQ(s.MaxSpeed, c.expected.maxSpeed) << c.what;
    EXPECT_EQ(s.DistanceBreaksBeforeFinish, c.expected.distanceBreaksBefore) << c.what;
    EXPECT_EQ(s.DistanceBreaks, c.expected.distanceBreaks) << c.what;
    EXPECT_EQ(s.SpeedBreaksBeforeFinish, c.expected.speedBreaksBefore) << c.what;
    EXPECT_EQ(s.SpeedBreaks, c.expected.speedBreaks) << c.what;
}

// Past the last tick of the runs that use it, so their whole route counts and both break counts
// agree.
constexpr std::int32_t kLate = 100000;  // a finish after every frame

// 0.015625 m a tick is 5.625 km/h, 0.03125 m 11.25 km/h, 0.0625 m 22.5 km/h,
// 0.5 m 180 km/h, 0.5625 m 202.5 km/h, 1 m 360 km/h.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StepRules,
    ::testing::Values(
        StepCase {"exactly 1 m is an ordinary step of 360 km/h", kLate, Steps({1.0f}), {1.0f, 360.0f, 0, 0, 0, 0}},
        StepCase {"just over 1 m is a distance break", kLate,
                  {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 2.0000002f}}, {0.0f, 0.0f, 1, 1, 0, 0}},
        StepCase {"0.5 m is 180 km/h: never a spike", kLate, Steps({0.015625f, 0.5f, 0.03125f}),
                  {0.546875f, 180.0f, 0, 0, 0, 0}},
        StepCase {"over 180 and over twice the step before: spike, then 11.25 km/h breaks", kLate,
                  Steps({0.015625f, 0.5625f, 0.03125f}), {0.609375f, 5.625f, 0, 0, 1, 1}},
        StepCase {"spike, then 22.5 km/h: no break and it becomes the maximum", kLate,
                  Steps({0.015625f, 0.5625f, 0.0625f}), {0.640625f, 22.5f, 0, 0, 0, 0}},
        StepCase {"spike, then a distance break: no speed break", kLate,
                  Steps({0.015625f, 0.5625f, 1.5f, 0.03125f}), {0.609375f, 11.25f, 1, 1, 0, 0}},
        StepCase {"exactly twice the step before is no spike", kLate, Steps({0.3125f, 0.625f, 0.03125f}),
                  {0.96875f, 225.0f, 0, 0, 0, 0}},
        StepCase {"after a previous speed of 0 nothing is a spike", kLate, Steps({0.0f, 0.75f, 0.03125f}),
                  {0.78125f, 270.0f, 0, 0, 0, 0}},
        StepCase {"a spike flag survives an incomplete position", kLate,
                  {{1.0f, 1.0f, 1.0f}, {1.015625f, 1.0f, 1.0f}, {1.578125f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f},
                   {0.03125f, 1.0f, 1.0f}},
                  {0.609375f, 5.625f, 0, 0, 1, 1}},
        StepCase {"break in the frame of the finish tick counts before it", 303, Steps({0.25f, 2.0f, 0.25f}),
                  {0.25f, 90.0f, 1, 1, 0, 0}},
        StepCase {"break one tick after the finish counts after it", 302, Steps({0.25f, 2.0f, 0.25f}),
                  {0.25f, 90.0f, 0, 1, 0, 0}},
        StepCase {"speed break at the finish tick and after it", 304,
                  Steps({0.015625f, 0.5625f, 0.03125f, 0.0625f, 0.5625f, 0.03125f}),
                  {0.609375f, 22.5f, 0, 0, 1, 2}},
        StepCase {"the finish tick's step is the last one on the route", 302, Steps({0.25f, 0.125f}),
                  {0.25f, 90.0f, 0, 0, 0, 0}},
        StepCase {"a finish before tick 301 counts nothing before it", 100, Steps({0.25f, 2.0f}),
                  {0.0f, 90.0f, 0, 1, 0, 0}},
        StepCase {"a zeroed coordinate: speed 0, next step measured from the zero", kLate,
                  {{1.0f, 0.75f, 1.0f}, {1.25f, 0.75f, 1.0f}, {1.5f, 0.0f, 1.0f}, {1.5f, 0.75f, 1.0f}},
                  {1.0f, 270.0f, 0, 0, 0, 0}},
        StepCase {"a zeroed coordinate far from the next position: distance break", kLate,
                  {{5.0f, 5.0f, 5.0f}, {5.25f, 5.0f, 5.0f}, {5.5f, 0.0f, 5.0f}, {5.75f, 5.0f, 5.0f}},
                  {0.25f, 90.0f, 1, 1, 0, 0}},
        StepCase {"huge coordinates: an infinite step is a distance break", kLate,
                  {{1.0f, 1.0f, 1.0f}, {3.0e38f, -3.0e38f, 3.0e38f}, {-3.0e38f, 3.0e38f, -3.0e38f},
                   {-3.0e38f, 3.0e38f, -3.0e38f}},
                  {0.0f, 0.0f, 2, 2, 0, 0}}));

// The time runs from tick 301 at 100 ticks a second, so finish 12301 gives 12000 ticks or 120 s.
// With finish 301 the time is 0, and the result is 0 instead of a division by zero. For
// -2147483647, subtracting 301 wraps around in 32 bits to 2147483348, so the time counts as
// positive.
TEST(MotionStatistics, AverageSpeedOverTheRouteUpToTheFinish) {
    struct Case {
        std::int32_t finishTick;
        float route;
        std::uint32_t expectedBits;
    };
    const Case cases[] = {
        {12301, 1000.0f, 0x41F00000u},            // 1000 m in 120 s: 30 km/h
        {301, 1000.0f, 0x00000000u},              // no time to average over
        {300, 0.0f, 0x80000000u},                 // 0 over a negative time: negative zero
        {-2147483647, 0.0f, 0x00000000u},         // the divisor wraps to a positive number
        {-2147483647, 1.0f, 0x34340002u},         // 360 / 2147483348
    };
    for (const Case& c : cases) {
        // Compared as bits because negative zero equals zero as a float, which would hide the
        // difference that the finish at tick 300 is there to show.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(AverageSpeedOver(c.route, c.finishTick)), c.expectedBits)
            << c.finishTick;
    }
    // Through the frames: 0.5 m in one tick, finish at tick 302, is 180 km/h.
    EXPECT_EQ(RunFrames(302, Steps({0.5f})).AverageSpeed, 180.0f);
}

TEST(MotionStatistics, LongRideMatchesAnExactReferenceToTheBit) {
    // 5000 random steps of up to 0.52 m. The expected figures come from an
    // exact rational model that rounds every operation to a 64-bit
    // significand and every stored value to float32.
    std::uint32_t state = 12345;
    // Unsigned arithmetic wraps in a defined way, so the same ride comes out on every platform.
    // The remainder 0 to 600 becomes -0.3 to 0.3 m, and three such offsets give a step of at most
    // about 0.52 m.
    auto nextOffset = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>(static_cast<int>((state >> 16) % 601) - 300) / 1000.0;
    };
    std::vector<Position> frames {{-1250.5f, 311.25f, 87.125f}};
    for (int i = 0; i < 5000; ++i) {
        // This reference may dangle after push_back, which can move the vector's storage. The
        // three new coordinates are therefore worked out before the new frame is added.
        const Position& p = frames.back();
        const float x = static_cast<float>(p.x + nextOffset());
        const float y = static_cast<float>(p.y + nextOffset());
        const float z = static_cast<float>(p.z + nextOffset());
        frames.push_back({x, y, z});
    }
    // The 5001 frames occupy ticks 301 to 5301, so the finish falls on the last one and the whole
    // route counts.
    const RaceSummary s = RunFrames(5301, frames);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.RouteLength), 0x44b3c6bfu);   // 1438.2108...
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.MaxSpeed), 0x4335c7c9u);      // 181.7804...
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.AverageSpeed), 0x42cf1a34u);
    EXPECT_EQ(s.SpeedSignature, 10257932);
}

TEST(MotionStatistics, StepDistanceIsRoundedBeforeTheSpeedIsFormed) {
    // sqrt(0.01^2 + 0.02^2 + 0.03^2) and 3.6 worked in extended precision.
    const RaceSummary s = RunFrames(kLate, {{1.0f, 1.0f, 1.0f}, {1.01f, 1.02f, 1.03f}});
    const long double dx = static_cast<long double>(1.01f) - 1.0L;
    const long double dy = static_cast<long double>(1.02f) - 1.0L;
    const long double dz = static_cast<long double>(1.03f) - 1.0L;
    // The distance is narrowed to float before it is multiplied by 100 and 3.6. Forming the speed
    // from the unrounded distance could change its last bits, and the exact comparison below would
    // fail.
    const float step = static_cast<float>(sqrtl((dx * dx + dy * dy) + dz * dz));
    EXPECT_EQ(s.MaxSpeed, static_cast<float>(static_cast<long double>(step) * 100.0L * 3.6L));
    EXPECT_EQ(s.RouteLength, step);
}

TEST(MotionStatistics, SignatureFromThePositionBeforeTheFirstMovingStep) {
    // Entry 70's start place: coordinates summing to 136.0773.
    const Position start {100.0f, 30.0f, 6.0773f};
    // The signature is the sum of the coordinates times 100000, here 13607730. Index 69 is entry
    // 70.
    ASSERT_EQ(PositionSignatureOf(start), TrackStartSignatures[69]);
    RaceSummary summary;
    summary.FinishTick = kLate;
    // Values that the run would not produce, so the checks can tell a field that was reset from
    // one that was left alone.
    summary.SpeedSignature = 77;
    summary.PositionSignature = 99;
    MotionStatistics statistics(summary);
    statistics.AddFrame(start);
    EXPECT_EQ(summary.SpeedSignature, 0);      // the first frame resets it
    EXPECT_EQ(summary.PositionSignature, 99);  // and leaves this alone
    statistics.AddFrame(start);                // standing still: a step of 0 m
    EXPECT_EQ(summary.SpeedSignature, 0);
    // A step of 0 m already identifies the track, but it leaves the speed signature at 0, so the
    // first moving step can still supply the speed.
    EXPECT_EQ(summary.TrackName, "Track 70");
    statistics.AddFrame({100.25f, 30.0f, 6.0773f});
    // The speed signature is km/h times 100000: 0.25 m in one tick is 90 km/h.
    EXPECT_EQ(summary.SpeedSignature, 9000000);
    EXPECT_EQ(summary.PositionSignature, TrackStartSignatures[69]);
    // Later steps do not identify again...
    statistics.AddFrame({300.0f, 30.0f, 6.0773f});
    EXPECT_EQ(summary.PositionSignature, TrackStartSignatures[69]);
    // ...until a frame with no position at all.
    statistics.AddFrame({0.0f, 0.0f, 0.0f});
    statistics.AddFrame({-1998.0f, -0.19046f, 1.0f});  // entry 1's start place, with z = 1
    statistics.AddFrame({-1998.0f, -0.19046f, 1.5f});
    // With z = 1 the coordinates sum to -1997.19046, which puts the signature 100000 above entry
    // 1, far beyond the 30 that are allowed.
    EXPECT_EQ(summary.PositionSignature, -199819046 + 100000);
    EXPECT_EQ(summary.TrackName, "not identified");
    statistics.AddFrame({0.0f, 0.0f, 0.0f});
    // Lowering y by 1 makes up for z = 1, so the sum is -1998.19046 and matches entry 1. Setting z
    // to 0 instead would make the position incomplete.
    statistics.AddFrame({-1998.0f, -1.19046f, 1.0f});
    statistics.AddFrame({-1998.0f, -1.19046f, 1.5f});
    EXPECT_EQ(summary.PositionSignature, -199819046);
    EXPECT_EQ(summary.TrackName, TrackDisplayNames[0]);
}

TEST(MotionStatistics, ExactFirstSpeedTellsTheSharedStartPlacesApart) {
    // Entry 3's start place. Steps along y, one float apart, are fine enough
    // to give every speed signature near the two known first speeds.
    const Position start {-1362.0f, -0.05f, -0.02591f};
    ASSERT_EQ(PositionSignatureOf(start), TrackStartSignatures[2]);
    // These are the two first speeds known for entry 3, 12.82946 and 12.72902 km/h. They have to
    // lead to slot 3 and slot 92.
    for (std::int32_t wanted : {1282946, 1272902}) {
        // One metre a tick is a signature of 36000000, so 1282946 needs a step of about 0.035637
        // m. Starting 2e-6 m short puts the first try about 72 signature units below the target.
        float y = static_cast<float>(start.y + wanted / 36000000.0 - 2e-6);
        RaceSummary summary;
        // Each try runs a fresh summary with a slightly longer step and stops at the first
        // signature that reaches the target. Neighbouring floats near this y are about 1e-9 m
        // apart, roughly 0.03 of a signature unit, so the target is not jumped over; the limit
        // ends the loop if it is never reached.
        for (int attempt = 0; attempt < 20000 && summary.SpeedSignature < wanted; ++attempt) {
            summary = RunFrames(kLate, {start, {start.x, y, start.z}});
            y = std::nextafter(y, 1.0f);
        }
        // The loop also ends on a signature above the target or when the tries run out, so the
        // exact value is confirmed before the track text is judged.
        ASSERT_EQ(summary.SpeedSignature, wanted);
        EXPECT_EQ(summary.TrackName, wanted == 1282946 ? TrackDisplayNames[2] : TrackDisplayNames[91]);
    }
}

}  // namespace
}  // namespace kolvari
