// Two runs compared: splits, figures and the time delta over distance, for
// pairs of rides of our own making.
#include <cmath>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/load_race.h"
#include "compare/comparison_table.h"
#include "compare/run_alignment.h"
#include "compare/run_comparison.h"
#include "compare/time_delta.h"
#include "race_builder/race_file_builder.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

// A straight or turning ride: the rider stands at `start` until the start
// tick, then rides the legs one after the other and stands again. Steps are
// multiples of 1/16 m, so every distance is exact.
struct Leg {
    // Each tick of the leg is one frame that moves the rider by (dx, dy), so length is ticks times
    // step: 100 ticks of 0.125 m make 12.5 m. At 100 ticks a second that step is 12.5 m/s, or 45
    // km/h.
    int ticks;
    float dx;
    float dy;
};

struct Ride {
    Ride(Position start_, std::int32_t startTick_, std::vector<Leg> legs_, std::int32_t checkpointLeg_)
        : start(start_), startTick(startTick_), legs(std::move(legs_)), checkpointLeg(checkpointLeg_) {}

    // Height never changes during a ride, since legs only move x and y. The start also decides
    // which track the ride counts as being on.
    Position start;
    std::int32_t startTick;
    std::vector<Leg> legs;
    std::int32_t checkpointLeg;  // the checkpoint is at the end of this leg; -1 none
};

// Coordinates summing to 136.0773 stand at entry 70's start; (10, 10, 10) at no known place.
constexpr Position kKnownStart {100.0f, 30.0f, 6.0773f};
constexpr Position kUnknownStart {10.0f, 10.0f, 10.0f};

// What the loader read back from the written file, not what the Ride asked for, so the comparison
// gets the same input as it would from a recorded race.
struct LoadedRun {
    RaceSummary summary;
    RaceTrace trace;
};

// Writes the ride as a race file at the given path and loads it again. Two rides in one test need
// two different paths.
LoadedRun Load(const Ride& ride, const std::string& path) {
    testing::RaceFileBuilder builder;
    Position p = ride.start;
    std::int32_t tick = 301;
    // The start tick itself is still a standing frame, so the first leg's first step falls on
    // startTick + 1. With a start at 401, a leg of 100 ticks ends on 501, exactly 100 ticks after
    // the start.
    for (; tick <= ride.startTick; ++tick) {
        builder.Frame(p.x, p.y, p.z);
    }
    // Stays 0 when checkpointLeg is -1, because no leg index matches it; such a run yields no
    // checkpoint split.
    std::int32_t checkpoint = 0;
    for (std::size_t leg = 0; leg < ride.legs.size(); ++leg) {
        for (int i = 0; i < ride.legs[leg].ticks; ++i, ++tick) {
            p.x += ride.legs[leg].dx;
            p.y += ride.legs[leg].dy;
            builder.Frame(p.x, p.y, p.z);
        }
        if (static_cast<std::int32_t>(leg) == ride.checkpointLeg) {
            // The loop has already advanced past the leg's last frame, hence the minus one. The
            // finish and the recording length below are taken back by one for the same reason.
            checkpoint = tick - 1;
        }
    }
    const std::int32_t finish = tick - 1;
    // The standing frames after the finish make the trace longer than the route, so the finish has
    // to be found by its tick and not as the last frame.
    for (int i = 0; i < 50; ++i, ++tick) {
        builder.Frame(p.x, p.y, p.z);
    }
    builder.Name("Rider").Recording(tick - 1).Ticks(ride.startTick, checkpoint, finish).WriteTo(path);
    LoadedRun run;
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. After a failed load the test goes on, and later failures may only follow from this
    // one.
    EXPECT_TRUE(LoadRaceFile(path, run.summary, &run.trace).Loaded());
    return run;
}

// 12.5 m at 12.5 m/s (0.125 m a tick), checkpoint, 12.5 m more at the same speed.
const Ride kReference {kKnownStart, 401, {{100, 0.125f, 0}, {100, 0.125f, 0}}, 0};

// One pair with its expected results, worked out by hand from the legs. The split values are in
// ticks, while the delta function takes metres and returns seconds.
struct PairCase {
    const char* what;
    Ride reference;
    Ride run;
    std::vector<SplitRow> splits;  // items, reference, run, delta, segment delta in ticks
    bool tracksDiffer;
    // The run's time minus the reference's at a distance of the reference's route.
    std::function<double(double)> delta;
};

class ComparePairs : public ::testing::TestWithParam<PairCase> {
protected:
    testing::TempFolder folder;
};

TEST_P(ComparePairs, SplitsAndTimeDeltaOverDistance) {
    // Both the file-level splits and the frame-level curve are checked against the same pair, so
    // the two calculations have to agree with each other as well as with the expected numbers.
    const PairCase& c = GetParam();
    const LoadedRun reference = Load(c.reference, folder.File("reference.dat"));
    const LoadedRun run = Load(c.run, folder.File("run.dat"));

    const RunComparison comparison = CompareRuns(reference.summary, run.summary);
    EXPECT_EQ(comparison.tracksDiffer, c.tracksDiffer);
    // Fatal on a mismatch, because the loop below indexes both lists by the same position.
    ASSERT_EQ(comparison.splits.size(), c.splits.size());
    for (std::size_t i = 0; i < c.splits.size(); ++i) {
        SCOPED_TRACE(c.splits[i].item);
        EXPECT_STREQ(comparison.splits[i].item, c.splits[i].item);
        EXPECT_EQ(comparison.splits[i].reference, c.splits[i].reference);
        EXPECT_EQ(comparison.splits[i].run, c.splits[i].run);
        EXPECT_EQ(comparison.splits[i].delta, c.splits[i].delta);
        EXPECT_EQ(comparison.splits[i].segmentDelta, c.splits[i].segmentDelta);
    }

    const std::vector<DeltaPoint> points =
        TimeDeltaOverDistance(reference.summary, reference.trace, run.summary, run.trace);
    // front() and back() on an empty vector are undefined, so the test stops here if there are no
    // points.
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().distance, 0.0);
    // Exact comparison works because the steps are binary fractions: their sum carries no rounding
    // error.
    EXPECT_EQ(points.back().distance, reference.summary.RouteLength);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Distance must strictly grow so that each distance has one delta. Standing frames repeat
        // a distance and therefore must not add points of their own.
        ASSERT_GT(points[i].distance, points[i - 1].distance);
    }
    for (const DeltaPoint& point : points) {
        SCOPED_TRACE("at " + std::to_string(point.distance) + " m");
        // The expected value comes from dividing by speeds, which rounds, so a tiny tolerance is
        // allowed here although the distances are compared exactly.
        EXPECT_NEAR(point.seconds, c.delta(point.distance), 1e-9);
    }
    // At the finish the curve meets the finish split.
    EXPECT_NEAR(points.back().seconds, static_cast<double>(comparison.splits.back().delta) / 100.0, 1e-9);

    // What the pictures draw: the same curve, each frame's distance since its
    // run's start (0 there, the route's length at the finish), the splits' deltas.
    const RunAlignment alignment = AlignRuns(reference.summary, reference.trace, run.summary, run.trace);
    ASSERT_EQ(alignment.delta.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // No tolerance here: the alignment must carry the very same curve, not one that is merely
        // close.
        EXPECT_EQ(alignment.delta[i].distance, points[i].distance);
        EXPECT_EQ(alignment.delta[i].seconds, points[i].seconds);
    }
    // Pointers avoid copying the traces and distance lists. Both pairs must have the same type for
    // the braced list to be deduced, so reference and run are both const.
    for (const auto& [loaded, distances] : {std::pair {&reference, &alignment.referenceDistances},
                                            std::pair {&run, &alignment.runDistances}}) {
        // One distance for each frame of the whole trace, including those before the start and
        // after the finish, so a frame index works in both lists.
        ASSERT_EQ(distances->size(), loaded->trace.size());
        EXPECT_EQ((*distances)[IndexNearTick(loaded->trace, loaded->summary.StartTick)], 0.0);
        EXPECT_EQ((*distances)[IndexNearTick(loaded->trace, loaded->summary.FinishTick)],
                  loaded->summary.RouteLength);
    }
    // Two splits mean that both runs have a checkpoint. If either lacks one, only the finish split
    // remains and the optional must be empty.
    EXPECT_EQ(alignment.checkpointDelta.has_value(), c.splits.size() == 2);
    if (alignment.checkpointDelta) {
        EXPECT_EQ(*alignment.checkpointDelta, c.splits.front().delta);
    }
    EXPECT_EQ(alignment.finishDelta, c.splits.back().delta);
}

// The route distance since the start: the steps summed (a break's jump left
// out), less the distance at the start tick, which is kept inside the trace.
TEST(DistancesFromStart, CountFromTheStartFrameAndLeaveBreaksOut) {
    RaceTrace trace;
    const FrameKind kinds[] = {FrameKind::NoStep, FrameKind::Step, FrameKind::Step,
                               FrameKind::DistanceBreak, FrameKind::Spike, FrameKind::SpeedBreak};
    for (std::int32_t i = 0; i < 6; ++i) {
        // All frames stand at the same place, and each has a step of 0.5, so the expected
        // distances can only come from the stored steps, not from the positions.
        trace.push_back(TraceFrame {301 + i, {1.0f, 1.0f, 1.0f}, 0.5f, 0.0f, kinds[i]});
    }
    const struct {
        std::int32_t start;
        std::vector<double> distances;
    } cases[] = {
        {301, {0.0, 0.5, 1.0, 1.0, 1.5, 2.0}},
        {303, {-1.0, -0.5, 0.0, 0.0, 0.5, 1.0}},
        {100, {0.0, 0.5, 1.0, 1.0, 1.5, 2.0}},       // before the first frame: from the first
        {9000, {-2.0, -1.5, -1.0, -1.0, -0.5, 0.0}},  // after the last: from the last
    };
    for (const auto& c : cases) {
        RaceSummary summary;
        summary.StartTick = c.start;
        EXPECT_EQ(DistancesFromStart(summary, trace), c.distances) << c.start;
    }
    // An empty trace has no frame to clamp the start tick to, and the result is simply empty.
    EXPECT_TRUE(DistancesFromStart(RaceSummary {}, RaceTrace {}).empty());
}

// The pairs, built at run time.
std::vector<PairCase> Pairs() {
    std::vector<PairCase> pairs;
    const auto add = [&pairs](PairCase pair) { pairs.push_back(std::move(pair)); };
    // The baseline: equal runs must give zero everywhere, with no rounding residue in the splits.
    add(PairCase {"identical runs", kReference, kReference,
                  {{"checkpoint_time_s", 100, 100, 0, 0}, {"finish_time_s", 200, 200, 0, 0}}, false,
                  [](double) { return 0.0; }});
    // The delta grows evenly: at 25 m it is 4 s minus 2 s, the 200 ticks of the finish split.
    // Starting at 351 instead of 401 must not show, as times count from each run's own start.
    add(PairCase {"a run uniformly slower, started at another tick",
                  kReference,
                  {kKnownStart, 351, {{200, 0.0625f, 0}, {200, 0.0625f, 0}}, 0},
                  {{"checkpoint_time_s", 100, 200, 100, 100}, {"finish_time_s", 200, 400, 200, 100}}, false,
                  [](double d) { return d / 6.25 - d / 12.5; }});
    // A segment delta is the change since the previous split: from -50 at the checkpoint to 50 at
    // the finish gives 100. Both branches of the curve give -0.5 s at 12.5 m, so it has no jump
    // there.
    add(PairCase {"faster before the checkpoint, slower after it",
                  kReference,
                  {kKnownStart, 351, {{50, 0.25f, 0}, {200, 0.0625f, 0}}, 0},
                  {{"checkpoint_time_s", 100, 50, -50, -50}, {"finish_time_s", 200, 250, 50, 100}}, false,
                  [](double d) { return d <= 12.5 ? d / 25 - d / 12.5 : 0.5 + (d - 12.5) / 6.25 - d / 12.5; }});
    // Same ride as the pair before but for the checkpoint and the start tick. The reference's
    // checkpoint is dropped too, and the only segment is the whole route, so its delta equals the
    // finish delta of 50.
    add(PairCase {"a run without a checkpoint: the finish alone, stretched over the whole route",
                  kReference,
                  {kKnownStart, 401, {{50, 0.25f, 0}, {200, 0.0625f, 0}}, -1},
                  {{"finish_time_s", 200, 250, 50, 50}}, false,
                  [](double d) { return d <= 12.5 ? d / 25 - d / 12.5 : 0.5 + (d - 12.5) / 6.25 - d / 12.5; }});
    // Only the start differs in shape and timing from the reference, so the flag is set while all
    // deltas remain zero.
    add(PairCase {"runs on different tracks are compared all the same",
                  kReference,
                  {kUnknownStart, 401, {{100, 0.125f, 0}, {100, 0.125f, 0}}, 0},
                  {{"checkpoint_time_s", 100, 100, 0, 0}, {"finish_time_s", 200, 200, 0, 0}}, true,
                  [](double) { return 0.0; }});
    // A square loop ridden once and then along its first side again: the
    // run passes its start twice, and a match by place would go wrong.
    add(PairCase {"a route that crosses itself",
                  {kKnownStart, 401,
                   {{100, 0.125f, 0}, {100, 0, 0.125f}, {100, -0.125f, 0}, {100, 0, -0.125f}, {100, 0.125f, 0}},
                   1},
                  {kKnownStart, 401,
                   {{200, 0.0625f, 0}, {200, 0, 0.0625f}, {200, -0.0625f, 0}, {200, 0, -0.0625f}, {200, 0.0625f, 0}},
                   1},
                  {{"checkpoint_time_s", 200, 400, 200, 200}, {"finish_time_s", 500, 1000, 500, 300}}, false,
                  [](double d) { return d / 12.5; }});
    return pairs;
}

// Names come from the index because the descriptions contain spaces and punctuation, which test
// names may not. Inserting a pair in the middle therefore renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ComparePairs, ::testing::ValuesIn(Pairs()),
    [](const ::testing::TestParamInfo<PairCase>& info) { return "pair" + std::to_string(info.index); });

class CompareTables : public ::testing::Test {
protected:
    // Faster before the checkpoint, slower after it: both average 30 km/h.
    RunComparison Comparison() {
        // Both rides finish at tick 601 after 25 m. The expected 30 km/h is 25 m over 3 s, the 300
        // ticks from tick 301, so the standing time before the start counts; from the start tick
        // the reference would average 45.
        const LoadedRun reference = Load(kReference, folder.File("reference.dat"));
        const LoadedRun run = Load({kKnownStart, 351, {{50, 0.25f, 0}, {200, 0.0625f, 0}}, 0}, folder.File("run.dat"));
        return CompareRuns(reference.summary, run.summary);
    }
    testing::TempFolder folder;
};

TEST_F(CompareTables, CsvRowsInTheirOrder) {
    // Times always have two decimals, while figures use the shortest text. Figures have no segment
    // delta, so their rows end with an empty field that keeps the column count equal.
    EXPECT_EQ(ComparisonCsv(Comparison()),
              "item,reference,run,delta,segment_delta\r\n"
              "checkpoint_time_s,1.00,0.50,-0.50,-0.50\r\n"
              "finish_time_s,2.00,2.50,0.50,1.00\r\n"
              "route_length_m,25,25,0,\r\n"
              "average_speed_kmh,30,30,0,\r\n"
              "max_speed_kmh,45,90,45,\r\n"
              "distance_breaks_before_finish,0,0,0,\r\n"
              "distance_breaks_after_finish,0,0,0,\r\n"
              "speed_breaks_before_finish,0,0,0,\r\n"
              "speed_breaks_after_finish,0,0,0,\r\n");
}

TEST_F(CompareTables, JsonLinesWithTheSameKeys) {
    const std::string json = ComparisonJsonLines(Comparison());
    // Only the first three lines are compared, enough to show both kinds of row: splits with a
    // segment delta, and a figure where the CSV's empty field becomes null.
    EXPECT_TRUE(json.starts_with("{\"item\":\"checkpoint_time_s\",\"reference\":1.00,\"run\":0.50,\"delta\":-0.50,"
                                 "\"segment_delta\":-0.50}\n"
                                 "{\"item\":\"finish_time_s\",\"reference\":2.00,\"run\":2.50,\"delta\":0.50,"
                                 "\"segment_delta\":1.00}\n"
                                 "{\"item\":\"route_length_m\",\"reference\":25,\"run\":25,\"delta\":0,"
                                 "\"segment_delta\":null}\n"))
        << json;
}

TEST_F(CompareTables, TextForPeopleWithTheLocalesSeparator) {
    // The separator is passed in, so the result doesn't depend on the machine's locale. Positive
    // deltas get a plus sign, zero gets none, and counts have no decimals.
    EXPECT_EQ(ComparisonText(Comparison(), ','),
              "Split                           Reference        Run      Delta    Segment\n"
              "Checkpoint 1 time, s                 1,00       0,50      -0,50      -0,50\n"
              "Finish time, s                       2,00       2,50      +0,50      +1,00\n"
              "\n"
              "Figure                          Reference        Run      Delta\n"
              "Length of the route, m              25,00      25,00       0,00\n"
              "Average speed, km/h                 30,00      30,00       0,00\n"
              "Maximum speed, km/h                 45,00      90,00     +45,00\n"
              "Distance breaks before finish           0          0          0\n"
              "Distance breaks after finish            0          0          0\n"
              "Speed breaks before finish              0          0          0\n"
              "Speed breaks after finish               0          0          0\n");
}

TEST(CompareFigures, FloatFiguresAsShortestTextAndNonFiniteValues) {
    RaceSummary reference;
    reference.RouteLength = 0.1f;
    reference.MaxSpeed = std::numeric_limits<float>::infinity();
    reference.AverageSpeed = std::numeric_limits<float>::quiet_NaN();
    RaceSummary run = reference;
    // Near 2^24 a float can't hold a fraction, so subtracting in float would round the difference
    // to 16777216 and lose the 0.1.
    run.RouteLength = 16777216.0f;
    const RunComparison comparison = CompareRuns(reference, run);
    const std::string csv = ComparisonCsv(comparison);
    // 0.1f reads back from "0.1"; the difference is exact in double.
    EXPECT_NE(csv.find("route_length_m,0.1,16777216,16777215.899999999,\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("average_speed_kmh,nan,nan,nan,\r\n"), std::string::npos) << csv;
    // Infinity minus infinity is not a number, so the delta is nan although both values are equal.
    EXPECT_NE(csv.find("max_speed_kmh,inf,inf,nan,\r\n"), std::string::npos) << csv;
    const std::string json = ComparisonJsonLines(comparison);
    // JSON has no way to write infinity or nan as numbers, so both become null, unlike in the CSV.
    EXPECT_NE(json.find("{\"item\":\"max_speed_kmh\",\"reference\":null,\"run\":null,\"delta\":null,"), std::string::npos)
        << json;
}

}  // namespace
}  // namespace kolvari
