// The time delta of two runs: identical runs on the zero line, the splits'
// deltas at the marks, and what it asks of its caller.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compare/run_alignment.h"
#include "pictures/loaded_pair.h"
#include "pictures/number_text.h"
#include "pictures/picture_queries.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "pictures/svg_writer.h"
#include "pictures/time_delta_graph.h"

namespace kolvari::pictures {
namespace {

using testing::ItemsOf;
using testing::LoadBuilt;
using testing::LoadedPair;
using testing::LoadedRun;

TEST(TimeDeltaGraph, TheDeltaOfIdenticalRunsLiesOnTheZeroLine) {
    const LoadedRun reference = LoadBuilt(testing::MakeComparedRides().reference);
    const RunAlignment alignment = AlignRuns(reference.summary, reference.trace, reference.summary, reference.trace);
    const DrawnRuns runs {{{&reference.summary, &reference.trace, "A"}, {&reference.summary, &reference.trace, "B"}},
                          &alignment};
    const DeltaGraph graph = BuildTimeDeltaGraph(runs, kDeltaSvgWidth, kDeltaSvgHeight);
    ASSERT_TRUE(graph.hasPoints);
    const auto zero = ItemsOf<Polyline>(graph.picture, Role::Axis);
    ASSERT_EQ(zero.size(), 1u);
    const double zeroY = zero.front()->parts.front().points.front().y;
    const auto delta = ItemsOf<Polyline>(graph.picture, Role::TimeDelta);
    ASSERT_EQ(delta.size(), 1u);
    // On the line as drawn (to a tenth of a pixel): the interpolation may
    // leave a difference in the last bits of a second.
    std::size_t points = 0;
    for (const PolylinePart& part : delta.front()->parts) {
        for (const Point& point : part.points) {
            EXPECT_EQ(CoordinateText(point.y), CoordinateText(zeroY));
            ++points;
        }
    }
    EXPECT_GT(points, 100u);
    // The reference's checkpoint and finish, with the splits' deltas.
    EXPECT_EQ(testing::MarkTicks(graph.picture, Role::Checkpoint),
              std::vector<std::int32_t> {reference.summary.CheckpointTick});
    EXPECT_EQ(testing::MarkTicks(graph.picture, Role::Finish),
              std::vector<std::int32_t> {reference.summary.FinishTick});
    const std::string svg = PictureToSvg(graph.picture);
    EXPECT_NE(svg.find(">checkpoint 0.00 s</text>"), std::string::npos);
    EXPECT_NE(svg.find(">finish 0.00 s</text>"), std::string::npos);
    EXPECT_EQ(testing::Occurrences(svg, "class=\"time-delta\""), 1u);
}

TEST(TimeDeltaGraph, TheDeltaLineFollowsTheSplitsOfThePair) {
    const LoadedPair loaded;
    const DeltaGraph graph = BuildTimeDeltaGraph(loaded.Runs(), kDeltaSvgWidth, kDeltaSvgHeight);
    ASSERT_TRUE(graph.hasPoints);
    const std::string svg = PictureToSvg(graph.picture);
    // The run gained 0.25 s before the checkpoint and lost 1.27 s after it.
    EXPECT_NE(svg.find(">checkpoint -0.25 s</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">finish +1.02 s</text>"), std::string::npos);
    EXPECT_NE(svg.find(">+1.0</text>"), std::string::npos);   // seconds behind have a sign
    EXPECT_NE(svg.find(">-0.2</text>"), std::string::npos);
}

TEST(TimeDeltaGraph, OneRunAloneHasNoDeltaAndTwoNeedTheirAlignment) {
    const LoadedPair loaded;
    DrawnRuns runs = loaded.Runs();
    runs.runs.pop_back();
    const DeltaGraph alone = BuildTimeDeltaGraph(runs, 600, 300);
    EXPECT_FALSE(alone.hasPoints);
    EXPECT_EQ(ItemsOf<Text>(alone.picture, Role::Message).size(), 1u);

    // Two runs without how they line up are a caller's fault, as is an
    // alignment of other traces; the map needs none.
    DrawnRuns unaligned = loaded.Runs();
    unaligned.alignment = nullptr;
    EXPECT_THROW(BuildTimeDeltaGraph(unaligned, 600, 300), std::logic_error);
    EXPECT_THROW(BuildSpeedGraph(unaligned, 600, 300), std::logic_error);
    EXPECT_TRUE(BuildRouteMap(unaligned, 600, 400).hasFrames);
    const RunAlignment ofOthers;
    DrawnRuns misaligned = loaded.Runs();
    misaligned.alignment = &ofOthers;
    EXPECT_THROW(BuildSpeedGraph(misaligned, 600, 300), std::logic_error);
}

}  // namespace
}  // namespace kolvari::pictures
