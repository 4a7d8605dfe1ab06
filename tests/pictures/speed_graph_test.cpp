// The speed graph's model: scales, the thinned line, and every mark at its tick.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/picture_queries.h"
#include "pictures/speed_graph.h"
#include "pictures/trace_fixture.h"

namespace kolvari::pictures {
namespace {

using testing::ItemsOf;
using testing::MarkTicks;
using testing::PointCount;
using testing::SummaryWithTicks;
using testing::TraceFixture;
using K = FrameKind;

// The result refers to an item of the graph, so the graph must outlive it. The count is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value.
const Polyline& SpeedLine(const SpeedGraph& graph) {
    const auto lines = ItemsOf<Polyline>(graph.picture, Role::Speed);
    EXPECT_EQ(lines.size(), 1u);
    return *lines.front();
}

// Joins the parts in their stored order; where one part ends and the next begins is lost, so tests
// of gaps count the parts instead.
std::vector<Point> AllPoints(const Polyline& line) {
    std::vector<Point> points;
    for (const PolylinePart& part : line.parts) {
        points.insert(points.end(), part.points.begin(), part.points.end());
    }
    return points;
}

// A thousand frames cover ticks 301 to 1300 with the start at 400. Ticks are hundredths of a
// second, so tick 301 is (301 - 400) / 100 = -0.99 s and tick 1300 is 9.0 s.
TEST(SpeedGraph, TimeIsZeroAtTheStartAndTicksMapBothWays) {
    TraceFixture fixture;
    fixture.Repeat(1000, K::Step, 40.0f);
    const SpeedGraph graph = BuildSpeedGraph(SummaryWithTicks(400, 0, 1200), fixture.trace, 800, 400);
    const GraphGeometry& g = graph.geometry;
    EXPECT_EQ(g.firstTick, 301);
    EXPECT_EQ(g.lastTick, 1300);
    EXPECT_DOUBLE_EQ(g.SecondsOfTick(301), -0.99);
    EXPECT_DOUBLE_EQ(g.SecondsOfTick(1300), 9.0);
    EXPECT_DOUBLE_EQ(g.XOfTick(301), g.plotLeft);
    EXPECT_DOUBLE_EQ(g.XOfTick(1300), g.plotLeft + g.plotWidth);
    // The 999 steps between ticks share less than 800 pixels, so neighbours such as 301 and 302
    // are under a pixel apart. The way back holds only if x keeps its fraction and the result is
    // rounded to the nearest tick.
    for (const std::int32_t tick : {301, 302, 777, 1299, 1300}) {
        EXPECT_EQ(g.TickAtX(g.XOfTick(tick)), tick);
    }
    // Positions left or right of the plot give the first or last tick, not one without a frame.
    EXPECT_EQ(g.TickAtX(-50.0), 301);
    EXPECT_EQ(g.TickAtX(5000.0), 1300);
    EXPECT_LE(g.plotLeft + g.plotWidth, 800.0);
    EXPECT_LE(g.plotTop + g.plotHeight, 400.0);
}

TEST(SpeedGraph, ThinsTheLineToTwoPointsAColumnAndKeepsItsExtremes) {
    TraceFixture fixture;
    for (int i = 0; i < 100000; ++i) {
        fixture.Add(K::Step, 50.0f + static_cast<float>(i % 17));
    }
    // Each extreme is a single frame among the 166 or more that share a column, and the other
    // speeds stay between 50 and 66. Thinning by taking every nth frame could miss both.
    fixture.trace[41234].speed = 99.0f;
    fixture.trace[70001].speed = 1.0f;
    const SpeedGraph graph = BuildSpeedGraph(SummaryWithTicks(301, 0, 100000), fixture.trace, 600, 300);
    const Polyline& line = SpeedLine(graph);
    // The upper bound allows two points a column; the lower one catches a line thinned so far that
    // columns are lost.
    EXPECT_LE(PointCount(line), 2 * static_cast<std::size_t>(graph.geometry.plotWidth));
    EXPECT_GE(PointCount(line), static_cast<std::size_t>(graph.geometry.plotWidth));
    const std::vector<Point> points = AllPoints(line);
    // Picture y grows downwards, so the smallest y belongs to the highest speed, 99, and the
    // largest y to the lowest, 1.
    const auto [lowest, highest] =
        std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
    EXPECT_DOUBLE_EQ(lowest->y, graph.geometry.YOfSpeed(99.0));
    EXPECT_DOUBLE_EQ(highest->y, graph.geometry.YOfSpeed(1.0));
    // Equal x values pass, as the two points of a column may share one; what must not happen is a
    // step back in time.
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; }));
}

// With fewer frames than columns nothing may be thinned or merged: ticks 301 to 310 with speeds 0
// to 90 must each come back at their exact place.
TEST(SpeedGraph, FewFramesEachGetTheirOwnPoint) {
    TraceFixture fixture;
    for (int i = 0; i < 10; ++i) {
        fixture.Add(K::Step, static_cast<float>(10 * i));
    }
    const SpeedGraph graph = BuildSpeedGraph(SummaryWithTicks(301, 0, 310), fixture.trace, 800, 300);
    const std::vector<Point> points = AllPoints(SpeedLine(graph));
    // Stops here on a wrong count, since the loop below runs over the points found and would pass
    // on an empty line.
    ASSERT_EQ(points.size(), 10u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, graph.geometry.XOfTick(301 + static_cast<std::int32_t>(i)));
        EXPECT_DOUBLE_EQ(points[i].y, graph.geometry.YOfSpeed(10.0 * static_cast<double>(i)));
    }
}

TEST(SpeedGraph, SpikesStandApartAndDoNotStretchTheScale) {
    TraceFixture fixture;
    // Ticks follow from the order of the calls: steps at 301 to 320, the spike at 321, the speed
    // break at 322, steps at 323 to 342, the distance break at 343 and steps at 344 to 363.
    fixture.Repeat(20, K::Step, 80.0f).Add(K::Spike, 300.0f).Add(K::SpeedBreak, 3.0f).Repeat(20, K::Step, 80.0f);
    fixture.Add(K::DistanceBreak, 900.0f).Repeat(20, K::Step, 85.0f);
    const SpeedGraph graph = BuildSpeedGraph(SummaryWithTicks(301, 0, 340), fixture.trace, 400, 300);
    // The scale comes from the ordinary steps, at most 85 here; counting the spike's 300 or the
    // jump's 900 would flatten the rest of the line.
    EXPECT_DOUBLE_EQ(graph.geometry.topSpeed, 100.0);
    // The line holds the slow step of the speed break but neither the spike
    // nor the jump.
    for (const Point& p : AllPoints(SpeedLine(graph))) {
        EXPECT_NE(p.x, graph.geometry.XOfTick(321));
        EXPECT_NE(p.x, graph.geometry.XOfTick(343));
    }
    const auto spikes = ItemsOf<Marker>(graph.picture, Role::Spike);
    ASSERT_EQ(spikes.size(), 1u);
    EXPECT_EQ(spikes[0]->meaning.tick, 321);
    EXPECT_FALSE(spikes[0]->filled);
    EXPECT_DOUBLE_EQ(spikes[0]->centre.y, graph.geometry.plotTop);  // clipped at the top
    EXPECT_EQ(MarkTicks(graph.picture, Role::SpeedBreak), std::vector<std::int32_t> {322});
    EXPECT_EQ(MarkTicks(graph.picture, Role::DistanceBreak), std::vector<std::int32_t> {343});
    const auto speedBreak = ItemsOf<Marker>(graph.picture, Role::SpeedBreak).front();
    const auto distanceBreak = ItemsOf<Marker>(graph.picture, Role::DistanceBreak).front();
    // Shape and colour must both differ, so that the two kinds of break can be told apart even
    // without colour.
    EXPECT_NE(speedBreak->shape, distanceBreak->shape);
    EXPECT_NE(speedBreak->fill, distanceBreak->fill);
}

TEST(SpeedGraph, LineBreaksOnlyWhereFramesLeftOutEmptyAColumn) {
    TraceFixture fixture;
    fixture.Repeat(10, K::Step, 30.0f).Repeat(20, K::NoStep, 0.0f).Repeat(10, K::Step, 30.0f);
    // Forty frames over a plot of this width lie several columns apart, so the twenty without a
    // step leave columns empty and the line falls into two parts.
    const SpeedGraph wide = BuildSpeedGraph(SummaryWithTicks(301, 0, 340), fixture.trace, 800, 300);
    EXPECT_EQ(SpeedLine(wide).parts.size(), 2u);
    // 100,000 frames with a gap of two: the gap falls inside one column.
    TraceFixture dense;
    dense.Repeat(50000, K::Step, 30.0f).Repeat(2, K::NoStep, 0.0f).Repeat(50000, K::Step, 30.0f);
    // At 250 or more frames to a column, two missing frames cannot empty one, so the line stays
    // whole.
    const SpeedGraph narrow = BuildSpeedGraph(SummaryWithTicks(301, 0, 340), dense.trace, 400, 300);
    EXPECT_EQ(SpeedLine(narrow).parts.size(), 1u);
}

// Marks must not be thinned as the line is. Some 10,000 frames on at most 300 pixels put over 30
// in a column, so the 40 distance breaks crowd into very few columns, yet each keeps its own mark.
TEST(SpeedGraph, EveryBreakIsMarkedEvenWhenManyShareAColumn) {
    TraceFixture fixture;
    fixture.Repeat(5000, K::Step, 40.0f).Repeat(40, K::DistanceBreak, 500.0f).Repeat(5000, K::Step, 40.0f);
    for (int i = 0; i < 25; ++i) {
        fixture.Add(K::Spike, 250.0f).Add(K::SpeedBreak, 2.0f);
    }
    const SpeedGraph graph = BuildSpeedGraph(SummaryWithTicks(301, 0, 340), fixture.trace, 300, 200);
    std::vector<std::int32_t> expected;
    for (int i = 0; i < 40; ++i) {
        // The first 5000 steps take ticks 301 to 5300, so the breaks begin at 5301. They lie after
        // the finish at 340 and are marked all the same.
        expected.push_back(5301 + i);
    }
    EXPECT_EQ(MarkTicks(graph.picture, Role::DistanceBreak), expected);
    EXPECT_EQ(MarkTicks(graph.picture, Role::SpeedBreak).size(), 25u);
}

// One choice of ticks and the roles that must then have a line; a checkpoint of 0 stands for none.
// The text in what is printed when a case fails.
struct MarkCase {
    const char* what;
    std::int32_t start;
    std::int32_t checkpoint;
    std::int32_t finish;
    std::vector<Role> shown;
};

class StartCheckpointFinish : public ::testing::TestWithParam<MarkCase> {};

TEST_P(StartCheckpointFinish, AreVerticalLinesWhenTheirTickIsAmongTheFrames) {
    const MarkCase& c = GetParam();
    TraceFixture fixture;
    fixture.Repeat(1000, K::Step, 40.0f);  // ticks 301 to 1300
    const SpeedGraph graph =
        BuildSpeedGraph(SummaryWithTicks(c.start, c.checkpoint, c.finish), fixture.trace, 700, 300);
    // Goes through all three roles in every case, so a line that should be missing is checked as
    // well as one that should be there.
    for (const Role role : {Role::Start, Role::Checkpoint, Role::Finish}) {
        const auto lines = ItemsOf<Polyline>(graph.picture, role);
        const bool expected = std::find(c.shown.begin(), c.shown.end(), role) != c.shown.end();
        ASSERT_EQ(lines.size(), expected ? 1u : 0u) << c.what << ": " << RoleClass(role);
        if (expected) {
            const std::int32_t tick =
                role == Role::Start ? c.start : (role == Role::Checkpoint ? c.checkpoint : c.finish);
            EXPECT_EQ(lines[0]->meaning.tick, tick);
            const Point top = lines[0]->parts.at(0).points.at(0);
            EXPECT_DOUBLE_EQ(top.x, graph.geometry.XOfTick(tick));
        }
    }
}

// The frames run from 301 to 1300. Ticks 300 and 1301 lie just outside and get no line, while a
// checkpoint at 301 and a finish at 1300 do: both ends belong to the range.
INSTANTIATE_TEST_SUITE_P(
    Ticks, StartCheckpointFinish,
    ::testing::Values(MarkCase {"all three", 342, 700, 1200, {Role::Start, Role::Checkpoint, Role::Finish}},
                      MarkCase {"no checkpoint", 342, 0, 1200, {Role::Start, Role::Finish}},
                      MarkCase {"finish after the last frame", 342, 700, 1301, {Role::Start, Role::Checkpoint}},
                      MarkCase {"start before the first frame", 300, 301, 1300, {Role::Checkpoint, Role::Finish}}));

// An empty trace has no first or last tick to build scales from, so the picture carries one
// message in place of the line.
TEST(SpeedGraph, WithoutFramesSaysSoAndDrawsNoLine) {
    const SpeedGraph graph = BuildSpeedGraph(SummaryWithTicks(342, 0, 900), {}, 500, 300);
    EXPECT_FALSE(graph.hasFrames);
    EXPECT_TRUE(ItemsOf<Polyline>(graph.picture, Role::Speed).empty());
    ASSERT_EQ(ItemsOf<Text>(graph.picture, Role::Message).size(), 1u);
}

TEST(SpeedGraph, TitleNamesRacerInUtf8AndTrack) {
    TraceFixture fixture;
    fixture.Repeat(10, K::Step, 40.0f);
    RaceSummary summary = SummaryWithTicks(301, 0, 305);
    // The name is in Windows-1252, where the byte EB is one letter; the title must hold its UTF-8
    // form, C3 AB.
    summary.RacerName = "Zo\xEB";
    const SpeedGraph graph = BuildSpeedGraph(summary, fixture.trace, 500, 300);
    const auto titles = ItemsOf<Text>(graph.picture, Role::Title);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->utf8, "Speed: Zo\xC3\xAB, track: Track 05");
}

TEST(SpeedGraph, SizesOutsideTheRangeAreBroughtIntoIt) {
    TraceFixture fixture;
    fixture.Repeat(10, K::Step, 40.0f);
    const SpeedGraph tiny = BuildSpeedGraph(SummaryWithTicks(301, 0, 305), fixture.trace, 1, -5);
    EXPECT_EQ(tiny.picture.width, kMinPictureWidth);
    EXPECT_EQ(tiny.picture.height, kMinPictureHeight);
    // Even at the smallest size the margins must leave some plot, or the scales would have no
    // width or height to map onto.
    EXPECT_GT(tiny.geometry.plotWidth, 0.0);
    EXPECT_GT(tiny.geometry.plotHeight, 0.0);
    EXPECT_EQ(BuildSpeedGraph(SummaryWithTicks(301, 0, 305), fixture.trace, 1 << 30, 500).picture.width,
              kMaxPictureSide);
}

}  // namespace
}  // namespace kolvari::pictures
