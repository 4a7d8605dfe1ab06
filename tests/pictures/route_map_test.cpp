// The route map's model: the plane, equal scale, thinning, colours and marks
// where the rider was.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/map_parts.h"
#include "pictures/picture_queries.h"
#include "pictures/route_map.h"
#include "pictures/speed_bands.h"
#include "pictures/trace_fixture.h"

namespace kolvari::pictures {
namespace {

using testing::ItemsOf;
using testing::MarkTicks;
using testing::PointCount;
using testing::SummaryWithTicks;
using testing::TraceFixture;
using K = FrameKind;

// A straight ride from `from`, `step` metres a tick along each axis.
RaceTrace Straight(int frames, Position from, Position step, float speed) {
    TraceFixture fixture;
    for (int i = 0; i < frames; ++i) {
        const auto n = static_cast<float>(i);
        // The first frame has no frame before it, hence no step and no speed. Each position is
        // worked out from the start, so float rounding does not build up from frame to frame.
        fixture.Add(i == 0 ? K::NoStep : K::Step, i == 0 ? 0.0f : speed,
                    {from.x + n * step.x, from.y + n * step.y, from.z + n * step.z});
    }
    return fixture.trace;
}

// The reference leads into the map's picture, so the map must be a named object that outlives it.
// A route is one polyline however many parts it has.
const Polyline& Route(const RouteMap& map) {
    const auto lines = ItemsOf<Polyline>(map.picture, Role::Route);
    EXPECT_EQ(lines.size(), 1u);
    return *lines.front();
}

// The step a tick along x, y and z, and the plane expected for it.
struct PlaneCase {
    Position step;
    MapPlane widest;
};

class WidestPlaneTable : public ::testing::TestWithParam<PlaneCase> {};

// Over 100 frames there are 99 steps, so 0.3, 0.2 and -0.01 m spread 29.7, 19.8 and 0.99 m, and z
// is left out. The sign of a step plays no part, and equal steps on all axes give XY.
TEST_P(WidestPlaneTable, LeavesOutTheAxisThatSpreadsLeast) {
    EXPECT_EQ(WidestPlane(Straight(100, {10.0f, 20.0f, 30.0f}, GetParam().step, 40.0f)), GetParam().widest);
}

INSTANTIATE_TEST_SUITE_P(Spreads, WidestPlaneTable,
                         ::testing::Values(PlaneCase {{0.3f, 0.2f, -0.01f}, MapPlane::XY},
                                           PlaneCase {{0.3f, 0.01f, -0.2f}, MapPlane::XZ},
                                           PlaneCase {{0.01f, 0.3f, -0.2f}, MapPlane::YZ},
                                           PlaneCase {{0.1f, 0.1f, 0.1f}, MapPlane::XY}));

TEST(RouteMap, PositionsWithAZeroCoordinateAreLeftOutOfTheSpread) {
    RaceTrace trace = Straight(100, {10.0f, 20.0f, 30.0f}, {0.3f, 0.2f, 0.01f}, 40.0f);
    // Were this frame counted, z would spread about 31 m against 19.8 m for y, and the widest
    // plane would be XZ.
    trace[50].position = {5000.0f, 20.0f, 0.0f};
    // The frame after the gap has no position before it to step from.
    trace[51].kind = K::NoStep;
    EXPECT_EQ(WidestPlane(trace), MapPlane::XY);
    const RouteMap map = BuildRouteMap(SummaryWithTicks(301, 0, 400), trace, 600, 400);
    EXPECT_EQ(Route(map).parts.size(), 2u);  // broken where the position is missing
}

TEST(RouteMap, BothAxesHaveOneScaleAndTheRouteFitsThePlot) {
    // 99 m across, 9.9 m up: the width decides the scale.
    const RaceTrace trace = Straight(100, {10.0f, 20.0f, 30.0f}, {1.0f, 0.1f, 0.0001f}, 40.0f);
    const RouteMap map = BuildRouteMap(SummaryWithTicks(301, 0, 400), trace, 600, 500);
    const MapGeometry& g = map.geometry;
    EXPECT_EQ(g.plane, MapPlane::XY);
    const Point first = g.ToPicture(trace.front().position);
    const Point last = g.ToPicture(trace.back().position);
    // 99 m to 9.9 m is 10 to 1, and the ratio survives in pixels only if both axes share one
    // scale.
    EXPECT_NEAR((last.x - first.x) / (first.y - last.y), 10.0, 1e-3);  // upwards is smaller y
    // The route fills the plot's width but for 24 pixels of margin.
    EXPECT_NEAR(last.x - first.x, g.plotWidth - 24.0, 1e-3);
    for (const PolylinePart& part : Route(map).parts) {
        for (const Point& p : part.points) {
            EXPECT_GE(p.x, g.plotLeft);
            EXPECT_LE(p.x, g.plotLeft + g.plotWidth);
            EXPECT_GE(p.y, g.plotTop);
            EXPECT_LE(p.y, g.plotTop + g.plotHeight);
        }
    }
}

TEST(RouteMap, PointsInTheSamePixelAreDroppedButTheRouteReachesItsEnd) {
    // 10,000 frames of 1 mm over a 100 m wide frame: most share a pixel.
    RaceTrace trace = Straight(10000, {10.0f, 20.0f, 30.0f}, {0.001f, 0.0001f, 0.0f}, 3.6f);
    trace.front().position.x = -90.0f;  // widens the map to 100 m
    // Starts a new part, so the long way from the moved first frame to the second is not drawn.
    trace[1].kind = K::NoStep;
    const RouteMap map = BuildRouteMap(SummaryWithTicks(301, 0, 400), trace, 500, 400);
    const Polyline& route = Route(map);
    // The frames from the second on cover about 10 m, which is under 50 pixels at this width.
    EXPECT_LT(PointCount(route), 200u);
    // The last frame shares its pixel with frames before it, yet its exact position must close the
    // line.
    EXPECT_EQ(route.parts.back().points.back(), map.geometry.ToPicture(trace.back().position));
}

// `laps` times round a circle of 100 m in 5,000 steps a lap, each lap on the
// same positions; with `flicker` the speed changes colour band every frame,
// as the jitter of float32 positions far from 0 makes it do.
RaceTrace Laps(int laps, bool flicker) {
    constexpr int kLapFrames = 5000;
    TraceFixture fixture;
    for (int i = 0; i < laps * kLapFrames; ++i) {
        // The remainder is taken before the angle is worked out, so each lap repeats the same
        // floats exactly and not just nearly.
        const double angle = 2.0 * 3.141592653589793 * (i % kLapFrames) / kLapFrames;
        // A lap has an even number of frames, so with flicker a place has the same speed in each
        // lap. The two speeds must lie in different colour bands.
        fixture.Add(i == 0 ? K::NoStep : K::Step, flicker && i % 2 == 1 ? 85.0f : 45.0f,
                    {static_cast<float>(100.0 * std::cos(angle)), static_cast<float>(100.0 * std::sin(angle)), 1.0f});
    }
    return fixture.trace;
}

// The pixels the points of a route fall in.
std::set<std::pair<int, int>> RoutePixels(const Polyline& route) {
    // The set is sorted, which the std::includes call on two such sets relies on.
    std::set<std::pair<int, int>> pixels;
    for (const PolylinePart& part : route.parts) {
        for (const Point& point : part.points) {
            pixels.insert({static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y))});
        }
    }
    return pixels;
}

// The parameter turns the colour flicker on.
class LongRoute : public ::testing::TestWithParam<bool> {};

TEST_P(LongRoute, RiddenRoundAndRoundIsDrawnAboutOnceOverTheSamePixels) {
    // One lap is drawn point by point as ever; forty (200,000 frames, a long
    // route) no larger than about that, reaching every pixel the lap does.
    const bool flicker = GetParam();
    const RaceTrace lap = Laps(1, flicker);
    const RaceTrace laps = Laps(40, flicker);
    ASSERT_GT(laps.size(), kLongRouteFrames);
    const RouteMap one = BuildRouteMap(SummaryWithTicks(301, 0, 400), lap, 500, 400);
    const RouteMap many = BuildRouteMap(SummaryWithTicks(301, 0, 400), laps, 500, 400);
    // Pixels of the two maps can be compared only if both are drawn at the same scale.
    ASSERT_EQ(one.geometry.pixelsPerMetre, many.geometry.pixelsPerMetre);
    const std::set<std::pair<int, int>> lapPixels = RoutePixels(Route(one));
    const std::set<std::pair<int, int>> lapsPixels = RoutePixels(Route(many));
    // Every pixel of the single lap must be among those of the forty laps; thinning may not leave
    // holes.
    EXPECT_TRUE(std::includes(lapsPixels.begin(), lapsPixels.end(), lapPixels.begin(), lapPixels.end()));
    // The bound depends on the pixels covered and not on the number of laps, so it also fails if
    // later laps are added on top.
    EXPECT_LE(PointCount(Route(many)), 2 * lapPixels.size());
    if (flicker) {
        // Point by point a flickering lap has a piece a frame.
        EXPECT_GT(PointCount(Route(one)), 5000u);
    }
}

INSTANTIATE_TEST_SUITE_P(RouteMap, LongRoute, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ColourFlickering" : "OneColour");
                         });

TEST(RouteMap, TheJumpOfADistanceBreakIsNotDrawn) {
    TraceFixture fixture;
    for (int i = 0; i < 10; ++i) {
        fixture.Add(i == 0 ? K::NoStep : K::Step, 36.0f, {10.0f + 0.1f * static_cast<float>(i), 20.0f, 1.0f});
    }
    // Lands 20 m along x and 5 m along y from the start, as frame 10 of the trace.
    fixture.Add(K::DistanceBreak, 3000.0f, {30.0f, 25.0f, 1.0f});
    for (int i = 1; i < 10; ++i) {
        fixture.Add(K::Step, 36.0f, {30.0f + 0.1f * static_cast<float>(i), 25.0f, 1.0f});
    }
    const RouteMap map = BuildRouteMap(SummaryWithTicks(301, 0, 400), fixture.trace, 500, 400);
    const Polyline& route = Route(map);
    ASSERT_EQ(route.parts.size(), 2u);
    // The first part ends at the last frame before the jump and the second begins where the rider
    // landed, with no line between.
    EXPECT_EQ(route.parts[0].points.back(), map.geometry.ToPicture(fixture.trace[9].position));
    EXPECT_EQ(route.parts[1].points.front(), map.geometry.ToPicture(fixture.trace[10].position));
    const auto marks = ItemsOf<Marker>(map.picture, Role::DistanceBreak);
    ASSERT_EQ(marks.size(), 1u);
    // The fixture's ticks start at 301, so frame 10 has tick 311.
    EXPECT_EQ(marks[0]->meaning.tick, 311);
    EXPECT_EQ(marks[0]->centre, map.geometry.ToPicture(fixture.trace[10].position));
}

TEST(RouteMap, LineIsColouredBySpeedAndColoursJoin) {
    TraceFixture fixture;
    for (int i = 0; i < 40; ++i) {
        // All speeds are in one of two bands, so the colour changes exactly once, at frame 20.
        const float speed = i < 20 ? 5.0f : 95.0f;
        fixture.Add(i == 0 ? K::NoStep : K::Step, speed, {10.0f + static_cast<float>(i), 20.0f, 1.0f});
    }
    const RouteMap map = BuildRouteMap(SummaryWithTicks(301, 0, 400), fixture.trace, 500, 400);
    const Polyline& route = Route(map);
    ASSERT_EQ(route.parts.size(), 2u);
    EXPECT_EQ(route.parts[0].colour, SpeedBandColour(5.0, 100.0));
    EXPECT_EQ(route.parts[1].colour, SpeedBandColour(95.0, 100.0));
    EXPECT_NE(route.parts[0].colour, route.parts[1].colour);
    // Both parts hold the point where the colour changes; without it the line would show a gap
    // there.
    EXPECT_EQ(route.parts[0].points.back(), route.parts[1].points.front());
    // The key shows every band, though this ride uses just two.
    EXPECT_EQ(ItemsOf<Rectangle>(map.picture, Role::ColourKey).size(), static_cast<std::size_t>(kSpeedBands));
}

TEST(RouteMap, PlacesAndBreaksAreMarkedWhereTheRiderWas) {
    TraceFixture fixture;
    for (int i = 0; i < 100; ++i) {
        fixture.Add(i == 0 ? K::NoStep : K::Step, 36.0f, {10.0f + 0.1f * static_cast<float>(i), 20.0f, 1.0f});
    }
    // A spike alone gets no speed break mark; only the two frames after it do.
    fixture.trace[30].kind = K::Spike;
    fixture.trace[31].kind = K::SpeedBreak;
    fixture.trace[32].kind = K::SpeedBreak;
    const RouteMap map = BuildRouteMap(SummaryWithTicks(310, 350, 390), fixture.trace, 500, 400);
    // Gives the place of the one mark of a role, or a default point if there is none, so that the
    // test can go on to the other roles.
    const auto where = [&](Role role) {
        const auto marks = ItemsOf<Marker>(map.picture, role);
        EXPECT_EQ(marks.size(), 1u) << RoleClass(role);
        return marks.empty() ? Point {} : marks.front()->centre;
    };
    // A tick minus 301 is the index of its frame: 310, 350 and 390 are frames 9, 49 and 89, and
    // the breaks at frames 31 and 32 have ticks 332 and 333.
    EXPECT_EQ(where(Role::Start), map.geometry.ToPicture(fixture.trace[9].position));
    EXPECT_EQ(where(Role::Checkpoint), map.geometry.ToPicture(fixture.trace[49].position));
    EXPECT_EQ(where(Role::Finish), map.geometry.ToPicture(fixture.trace[89].position));
    EXPECT_EQ(MarkTicks(map.picture, Role::SpeedBreak), (std::vector<std::int32_t> {332, 333}));
    EXPECT_EQ(MarkTicks(map.picture, Role::Start), std::vector<std::int32_t> {310});
}

TEST(RouteMap, AnotherPlaneShowsOtherCoordinates) {
    const RaceTrace trace = Straight(100, {10.0f, 20.0f, 30.0f}, {0.3f, 0.2f, -0.01f}, 40.0f);
    // The widest plane of this trace is XY; a plane passed in overrides that choice.
    const RouteMap side = BuildRouteMap(SummaryWithTicks(301, 0, 400), trace, 500, 400, MapPlane::YZ);
    EXPECT_EQ(side.geometry.plane, MapPlane::YZ);
    // The centre is halfway between the extremes, here y from 20 to 39.8, so about 29.9. The far
    // end is read back from the trace so that its float rounding is in the expected value too.
    EXPECT_DOUBLE_EQ(side.geometry.centreAcross, (20.0 + static_cast<double>(trace.back().position.y)) / 2.0);
    EXPECT_DOUBLE_EQ(side.geometry.centreUp, (30.0 + static_cast<double>(trace.back().position.z)) / 2.0);
    const auto titles = ItemsOf<Text>(side.picture, Role::Title);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->utf8, "Route (y-z): Tester, track: Track 05");
}

TEST(RouteMap, ScaleBarIsARoundLengthInMetres) {
    const RaceTrace trace = Straight(1000, {10.0f, 20.0f, 30.0f}, {0.5f, 0.2f, 0.0f}, 40.0f);
    const RouteMap map = BuildRouteMap(SummaryWithTicks(301, 0, 400), trace, 600, 400);
    const auto labels = ItemsOf<Text>(map.picture, Role::ScaleBar);
    ASSERT_EQ(labels.size(), 1u);
    const auto bars = ItemsOf<Polyline>(map.picture, Role::ScaleBar);
    ASSERT_EQ(bars.size(), 1u);
    const std::vector<Point>& bar = bars[0]->parts.at(0).points;
    // Points 1 and 2 are the ends of the bar itself. Their distance in pixels, divided by the
    // scale, gives the length that the label must state.
    const double metres = (bar.at(2).x - bar.at(1).x) / map.geometry.pixelsPerMetre;
    EXPECT_NEAR(metres, 100.0, 1e-9);
    EXPECT_EQ(labels[0]->utf8, "100 m");
}

TEST(RouteMap, WithoutPositionsSaysSo) {
    TraceFixture fixture;
    // One zero coordinate is enough to make a position count as missing: the second frame has only
    // y at 0.
    fixture.Add(K::NoStep, 0.0f, {0.0f, 0.0f, 0.0f}).Add(K::NoStep, 0.0f, {1.0f, 0.0f, 2.0f});
    const RouteMap map = BuildRouteMap(SummaryWithTicks(301, 0, 400), fixture.trace, 500, 400);
    EXPECT_FALSE(map.hasFrames);
    // The map is still a picture, with a message in place of the route.
    EXPECT_EQ(ItemsOf<Text>(map.picture, Role::Message).size(), 1u);
    EXPECT_TRUE(ItemsOf<Polyline>(map.picture, Role::Route).empty());
}

}  // namespace
}  // namespace kolvari::pictures
