// The SVG of two small runs and of one small pair compared, byte for byte with the files under
// tests/pictures/golden. The pictures must be the same bytes on every
// platform and every run, so a difference is a fault unless the drawing was
// changed on purpose. After such a change, look at the new pictures and
// regenerate the files with
//
//     KOLVARI_UPDATE_GOLDEN=1 build/bin/pictures_tests --gtest_filter='*Golden*'
//
// which writes them into the source folder and then fails, so that a run in
// that mode is never taken for a pass; review the diff before committing it.
// CTest unsets the variable for every test it runs.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "pictures/loaded_pair.h"
#include "pictures/loaded_run.h"
#include "pictures/picture_queries.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "pictures/svg_writer.h"
#include "pictures/time_delta_graph.h"
#include "race_builder/race_file_builder.h"
#include "support/temp_folder.h"

namespace kolvari::pictures {
namespace {

using testing::LoadBuilt;
using testing::LoadedRun;
using testing::RaceFileBuilder;

// Three seconds downhill: a checkpoint, a distance break and a speed break
// before the finish, a missing position, a break after the finish; the name
// has Windows-1252 letters and markup characters.
RaceFileBuilder ShortRun() {
    RaceFileBuilder builder;
    builder.Recording(600).Name("Zo\xEB & <\x80>").Ticks(330, 420, 540);
    double x = 100.0;
    double y = 30.0;
    double z = 6.0773;
    for (int tick = 301; tick <= 600; ++tick) {
        if (tick > 330) {
            const double t = tick - 330;
            const double metresPerTick = (20.0 + t * 0.2) / 360.0;  // 20 km/h, faster by 20 km/h a second
            x += metresPerTick * 0.8;
            y += metresPerTick * 0.6 + 0.002 * (t < 150 ? 1.0 : -1.0);
            z -= 0.03 * metresPerTick;
            if (tick == 380 || tick == 570) {
                x += 2.5;  // distance breaks
            }
            if (tick == 450) {
                x += 0.7;  // a spike...
            }
            if (tick == 451) {
                x -= metresPerTick * 0.8 - 0.01;  // ...and a slow step: a speed break
                y -= metresPerTick * 0.6;
            }
        }
        if (tick == 480) {
            builder.RawFrame(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);  // no position
            continue;
        }
        builder.Frame(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    return builder;
}

// Two seconds in a valley seen from the side: the route spreads along x and
// z, no checkpoint, the finish after the end of the recording.
RaceFileBuilder SideRun() {
    RaceFileBuilder builder;
    builder.Recording(500).Name("Side").Ticks(301, 0, 900);
    for (int tick = 301; tick <= 500; ++tick) {
        const double t = tick - 301;
        const double x = 50.0 + t * 0.15;
        const double z = 20.0 + (t - 100.0) * (t - 100.0) * 0.001;
        builder.Frame(static_cast<float>(x), 7.5f, static_cast<float>(z));
    }
    return builder;
}

std::string GoldenPath(const std::string& name) { return std::string(KOLVARI_GOLDEN_DIR) + "/" + name; }

void ExpectGolden(const std::string& name, const std::string& svg) {
    const std::string path = GoldenPath(name);
    const char* update = std::getenv("KOLVARI_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        testing::WriteBytes(path, svg);
        ADD_FAILURE() << "wrote " << path << " (KOLVARI_UPDATE_GOLDEN=1): nothing was compared";
        return;
    }
    std::string golden;
    ASSERT_NO_THROW(golden = testing::ReadBytes(path)) << path;
    EXPECT_TRUE(svg == golden) << name << " differs from " << path << "; the new picture is\n" << svg;
}

TEST(SvgGolden, ShortRunGraph) {
    const LoadedRun run = LoadBuilt(ShortRun());
    ASSERT_EQ(run.summary.DistanceBreaks, 2);
    ASSERT_EQ(run.summary.SpeedBreaks, 1);
    ExpectGolden("short_run_graph.svg", SpeedGraphSvg(run.summary, run.trace, 480, 260));
}

TEST(SvgGolden, ShortRunMap) {
    const LoadedRun run = LoadBuilt(ShortRun());
    ExpectGolden("short_run_map.svg", RouteMapSvg(run.summary, run.trace, 420, 340));
}

TEST(SvgGolden, SideRunGraph) {
    const LoadedRun run = LoadBuilt(SideRun());
    ExpectGolden("side_run_graph.svg", SpeedGraphSvg(run.summary, run.trace, 400, 220));
}

TEST(SvgGolden, SideRunMapInTheWidestPlane) {
    const LoadedRun run = LoadBuilt(SideRun());
    EXPECT_EQ(WidestPlane(run.trace), MapPlane::XZ);
    ExpectGolden("side_run_map.svg", RouteMapSvg(run.summary, run.trace, 360, 300));
}

// The pair of tools/race_builder/compared_rides: graph, map and time delta.
class ComparedGolden : public ::testing::Test {
protected:
    testing::LoadedPair pair;
};

TEST_F(ComparedGolden, Graph) {
    ExpectGolden("compared_graph.svg", PictureToSvg(BuildSpeedGraph(pair.Runs(), 560, 300).picture));
}

TEST_F(ComparedGolden, Map) {
    ExpectGolden("compared_map.svg", PictureToSvg(BuildRouteMap(pair.Runs(), 420, 340).picture));
}

TEST_F(ComparedGolden, Delta) {
    ExpectGolden("compared_delta.svg", PictureToSvg(BuildTimeDeltaGraph(pair.Runs(), 560, 260).picture));
}

TEST(SvgGolden, SameBytesOnEveryCall) {
    const LoadedRun run = LoadBuilt(ShortRun());
    EXPECT_EQ(RaceGraphSvg(run.summary, run.trace), RaceGraphSvg(run.summary, run.trace));
    EXPECT_EQ(RaceMapSvg(run.summary, run.trace), RouteMapSvg(run.summary, run.trace, kMapSvgWidth, kMapSvgHeight));
}

}  // namespace
}  // namespace kolvari::pictures
