// A 40-minute ride (300,000 frames) with breaks scattered over it, some in
// runs of consecutive frames: every break the rules counted is marked at its
// tick in both pictures, and the speed line stays within two points a pixel
// column however long the ride.
#include <cmath>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/loaded_run.h"
#include "pictures/picture_queries.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "race_builder/race_file_builder.h"

namespace kolvari::pictures {
namespace {

using testing::ItemsOf;
using testing::MarkTicks;
using testing::Occurrences;
using testing::PointCount;

// One frame a tick, from tick 301 to tick 300300.
constexpr int kFrames = 300000;

// The ride and, independently of the step rules, the ticks where it was
// built to break.
struct PlannedRide {
    testing::RaceFileBuilder builder;
    // Ticks of the frames that land after a jump.
    std::set<std::int32_t> distanceBreaks;
    // Ticks of the slow frames that follow a spike, not of the spikes themselves.
    std::set<std::int32_t> speedBreaks;
};

// Moves the rider on tick by tick and notes each break as it is planted, so the tests compare
// against this plan and not against the rules under test. The rider stands still up to tick 400,
// then goes round the loop about five times.
PlannedRide MakeLongRide() {
    PlannedRide ride;
    const std::int32_t lastTick = 300 + kFrames;
    ride.builder.Recording(lastTick).Name("Marathon").Ticks(400, 150000, lastTick - 20000);
    // Summed in double and narrowed to float only when a frame is written, so rounding to float
    // does not add up over the ride.
    double x = 5000.0;
    double y = 5000.0;
    double z = 900.0;
    bool spiked = false;
    for (std::int32_t tick = 301; tick <= lastTick; ++tick) {
        const int i = tick - 301;
        if (tick > 400) {
            // 40 to 80 km/h round a loop of about 9 km.
            const double t = tick - 400;
            // A speed in km/h divided by 360 is metres in a hundredth of a second: 60 km/h gives
            // 0.167 m a tick, and the steps range from 0.11 to 0.22 m.
            const double metresPerTick = (60.0 + 20.0 * std::sin(t / 900.0)) / 360.0;
            const double heading = t / 9000.0;
            double dx = metresPerTick * std::cos(heading);
            double dy = metresPerTick * std::sin(heading);
            // Single jumps fall at i = 1000, 3917, 6834 and so on, 103 in all; 11 groups of three
            // frames in a row start at i = 5000. The two never meet, as 29170 is ten times 2917
            // and 5000 leaves 2083. Jumps are tested first, so a jump right after a spike takes
            // the place of the slow step.
            if (i % 2917 == 1000 || (i % 29170 >= 5000 && i % 29170 < 5003)) {
                // An ordinary step is at most 0.22 m, so the whole step stays above 2.7 m whatever
                // the heading.
                dx += 3.0;  // a jump
                ride.distanceBreaks.insert(tick);
                spiked = false;
            } else if (spiked) {
                dx = 0.02;  // the slow step after a spike
                dy = 0.0;
                ride.speedBreaks.insert(tick);
                spiked = false;
            } else if (i % 4001 == 2000) {
                // An extra 0.7 m in one tick is 252 km/h more. No break is noted here, only at the
                // slow step that follows.
                dx += 0.7 * std::cos(heading);  // a spike, straight on
                dy += 0.7 * std::sin(heading);
                spiked = true;
            }
            x += dx;
            y += dy;
            z -= 0.0005 * metresPerTick;
        }
        ride.builder.Frame(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    return ride;
}

// The data-tick values of the elements of `cls` in an SVG document.
std::set<std::int32_t> SvgTicks(const std::string& svg, const std::string& cls) {
    // A set hides a tick that is marked twice; only a count of the marks shows that.
    std::set<std::int32_t> ticks;
    // The class must be the whole attribute value and data-tick must follow it directly, so a
    // change in the writer's attribute order leaves this set empty.
    const std::regex mark("class=\"" + cls + "\" data-tick=\"(-?[0-9]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator(); ++it) {
        ticks.insert(std::stoi((*it)[1].str()));
    }
    return ticks;
}

// The ride is built and loaded once for all tests of the suite, which only read it.
class LongRide : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        planned_ = new PlannedRide(MakeLongRide());
        run_ = new testing::LoadedRun(testing::LoadBuilt(planned_->builder));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete planned_;
    }

    static PlannedRide* planned_;
    static testing::LoadedRun* run_;
};

PlannedRide* LongRide::planned_ = nullptr;
testing::LoadedRun* LongRide::run_ = nullptr;

TEST_F(LongRide, TheRulesCountedTheBreaksWhereTheRideWasBuiltToBreak) {
    ASSERT_EQ(run_->trace.size(), static_cast<std::size_t>(kFrames));
    // The plan holds 136 jumps and at most 75 slow steps. These floors keep the comparisons below
    // from passing on a ride with hardly any breaks.
    EXPECT_GT(planned_->distanceBreaks.size(), 100u);
    EXPECT_GT(planned_->speedBreaks.size(), 70u);
    EXPECT_EQ(run_->summary.DistanceBreaks, static_cast<std::int32_t>(planned_->distanceBreaks.size()));
    EXPECT_EQ(run_->summary.SpeedBreaks, static_cast<std::int32_t>(planned_->speedBreaks.size()));
}

TEST_F(LongRide, GraphMarksEveryBreakAtItsTickAndThinsTheLine) {
    const std::string svg = RaceGraphSvg(run_->summary, run_->trace);
    EXPECT_EQ(Occurrences(svg, "class=\"distance-break\""), static_cast<std::size_t>(run_->summary.DistanceBreaks));
    EXPECT_EQ(Occurrences(svg, "class=\"speed-break\""), static_cast<std::size_t>(run_->summary.SpeedBreaks));
    EXPECT_EQ(SvgTicks(svg, "distance-break"), planned_->distanceBreaks);
    EXPECT_EQ(SvgTicks(svg, "speed-break"), planned_->speedBreaks);
    EXPECT_EQ(Occurrences(svg, "class=\"speed\""), 1u);

    const SpeedGraph graph = BuildSpeedGraph(run_->summary, run_->trace, kGraphSvgWidth, kGraphSvgHeight);
    const auto lines = ItemsOf<Polyline>(graph.picture, Role::Speed);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(PointCount(*lines[0]), 2u * static_cast<std::size_t>(kGraphSvgWidth));
    // Less than one character a frame, which a line with a point for each frame could not meet.
    EXPECT_LT(svg.size(), 200000u);
}

TEST_F(LongRide, MapMarksEveryBreakAtItsTickAndThinsTheRoute) {
    const std::string svg = RaceMapSvg(run_->summary, run_->trace);
    EXPECT_EQ(SvgTicks(svg, "distance-break"), planned_->distanceBreaks);
    EXPECT_EQ(SvgTicks(svg, "speed-break"), planned_->speedBreaks);
    EXPECT_EQ(Occurrences(svg, "class=\"route\""), 1u);
    EXPECT_EQ(SvgTicks(svg, "start"), std::set<std::int32_t> {400});
    EXPECT_EQ(SvgTicks(svg, "checkpoint"), std::set<std::int32_t> {150000});
    EXPECT_EQ(SvgTicks(svg, "finish"), std::set<std::int32_t> {300 + kFrames - 20000});

    const RouteMap map = BuildRouteMap(run_->summary, run_->trace, kMapSvgWidth, kMapSvgHeight);
    const auto routes = ItemsOf<Polyline>(map.picture, Role::Route);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_LT(PointCount(*routes[0]), static_cast<std::size_t>(kFrames / 10));
    // Counts the marks in the model, since the sets above would not show a repeated tick.
    EXPECT_EQ(MarkTicks(map.picture, Role::DistanceBreak).size(), planned_->distanceBreaks.size());
}

}  // namespace
}  // namespace kolvari::pictures
