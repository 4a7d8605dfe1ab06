// The pictures of two runs: which run every mark belongs to, the time delta
// of identical runs, what is drawn when a trace is empty, and the legend's
// names of the runs.
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/compared_pictures.h"
#include "pictures/loaded_run.h"
#include "pictures/number_text.h"
#include "pictures/picture_queries.h"
#include "pictures/svg_writer.h"
#include "race_builder/compared_rides.h"

namespace kolvari::pictures {
namespace {

using testing::ItemsOf;
using testing::LoadBuilt;
using testing::LoadedRun;

struct LoadedPair {
    LoadedRun reference = LoadBuilt(testing::MakeComparedRides().reference);
    LoadedRun run = LoadBuilt(testing::MakeComparedRides().run);

    RunPair Pair() const {
        return {{&reference.summary, &reference.trace, "Reference (ref.dat)"},
                {&run.summary, &run.trace, "Challenger (run.dat)"}};
    }
};

// A mark as the SVG writes it: class, tick and run.
using SvgMark = std::tuple<std::string, std::int32_t, int>;

std::set<SvgMark> MarksOf(const std::string& svg) {
    static const std::regex kMark("<[a-z]+ class=\"([a-z-]+)\" data-tick=\"(-?[0-9]+)\"( data-run=\"([0-9]+)\")?");
    std::set<SvgMark> marks;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kMark); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        marks.insert({match[1].str(), std::stoi(match[2].str()), match[3].matched ? std::stoi(match[4].str()) : 1});
    }
    return marks;
}

// What a run's marks must be: its start, checkpoint and finish, and each of its breaks.
std::set<SvgMark> ExpectedMarks(const LoadedRun& loaded, int run, bool withSpikes) {
    std::set<SvgMark> marks {{"start", loaded.summary.StartTick, run},
                             {"checkpoint", loaded.summary.CheckpointTick, run},
                             {"finish", loaded.summary.FinishTick, run}};
    for (const TraceFrame& frame : loaded.trace) {
        if (frame.kind == FrameKind::DistanceBreak) {
            marks.insert({"distance-break", frame.tick, run});
        } else if (frame.kind == FrameKind::SpeedBreak) {
            marks.insert({"speed-break", frame.tick, run});
        } else if (frame.kind == FrameKind::Spike && withSpikes) {
            marks.insert({"spike", frame.tick, run});
        }
    }
    return marks;
}

TEST(ComparedPictures, TheRunsMarksCarryRunTwoAndTheReferencesDoNot) {
    const LoadedPair loaded;
    // The pair was built with a speed break in the reference only and a
    // distance break in the run only, so a mark given to the wrong run shows.
    ASSERT_EQ(loaded.reference.summary.SpeedBreaks, 1);
    ASSERT_EQ(loaded.reference.summary.DistanceBreaks, 0);
    ASSERT_EQ(loaded.run.summary.SpeedBreaks, 0);
    ASSERT_EQ(loaded.run.summary.DistanceBreaks, 1);

    for (const bool graph : {true, false}) {
        SCOPED_TRACE(graph ? "graph" : "map");
        const std::string svg = graph ? ComparedGraphSvg(loaded.Pair()) : ComparedMapSvg(loaded.Pair());
        std::set<SvgMark> expected = ExpectedMarks(loaded.reference, 1, graph);
        const std::set<SvgMark> ofRun = ExpectedMarks(loaded.run, 2, graph);
        expected.insert(ofRun.begin(), ofRun.end());
        EXPECT_EQ(MarksOf(svg), expected);
        // One line of each run: the reference's without data-run, the run's with it.
        const std::string line = graph ? "speed" : "route";
        EXPECT_EQ(testing::Occurrences(svg, "class=\"" + line + "\""), 2u);
        EXPECT_EQ(testing::Occurrences(svg, "class=\"" + line + "\" data-run=\"2\""), 1u);
        EXPECT_NE(svg.find("Challenger (run.dat)"), std::string::npos);
        EXPECT_NE(svg.find("Reference (ref.dat)"), std::string::npos);
    }
}

TEST(ComparedPictures, TheDeltaOfIdenticalRunsLiesOnTheZeroLine) {
    const LoadedRun reference = LoadBuilt(testing::MakeComparedRides().reference);
    const RunPair pair {{&reference.summary, &reference.trace, "A"}, {&reference.summary, &reference.trace, "B"}};
    const DeltaGraph graph = BuildTimeDeltaGraph(pair, kDeltaSvgWidth, kDeltaSvgHeight);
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

TEST(ComparedPictures, TheDeltaLineFollowsTheSplitsOfThePair) {
    const LoadedPair loaded;
    const DeltaGraph graph = BuildTimeDeltaGraph(loaded.Pair(), kDeltaSvgWidth, kDeltaSvgHeight);
    ASSERT_TRUE(graph.hasPoints);
    const std::string svg = PictureToSvg(graph.picture);
    // The run gained 0.25 s before the checkpoint and lost 1.27 s after it.
    EXPECT_NE(svg.find(">checkpoint -0.25 s</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">finish +1.02 s</text>"), std::string::npos);
    EXPECT_NE(svg.find(">+1.0</text>"), std::string::npos);   // seconds behind have a sign
    EXPECT_NE(svg.find(">-0.2</text>"), std::string::npos);
}

// Pictures where one run or both have no frames.
TEST(ComparedPictures, AnEmptyTraceGivesAMessageOrTheOtherRunAlone) {
    const LoadedPair loaded;
    const RaceTrace none;
    const struct {
        const char* what;
        const RaceTrace* reference;
        const RaceTrace* run;
        bool delta;        // a delta is drawn
        std::size_t lines; // speed lines and routes drawn
    } cases[] = {
        {"the run without frames", &loaded.reference.trace, &none, false, 1},
        {"the reference without frames", &none, &loaded.run.trace, false, 1},
        {"neither with frames", &none, &none, false, 0},
        {"a run not given at all", &loaded.reference.trace, nullptr, false, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const RunPair pair {{&loaded.reference.summary, test.reference, "A"}, {&loaded.run.summary, test.run, "B"}};
        const DeltaGraph delta = BuildTimeDeltaGraph(pair, 600, 300);
        EXPECT_EQ(delta.hasPoints, test.delta);
        EXPECT_EQ(ItemsOf<Text>(delta.picture, Role::Message).size(), 1u);
        EXPECT_TRUE(ItemsOf<Polyline>(delta.picture, Role::TimeDelta).empty());

        const SpeedGraph graph = BuildComparedSpeedGraph(pair, 600, 300);
        EXPECT_EQ(graph.hasFrames, test.lines != 0);
        EXPECT_EQ(ItemsOf<Polyline>(graph.picture, Role::Speed).size(), test.lines);
        EXPECT_EQ(ItemsOf<Text>(graph.picture, Role::Message).size(), test.lines == 0 ? 1u : 0u);

        const RouteMap map = BuildComparedRouteMap(pair, 600, 400);
        EXPECT_EQ(map.hasFrames, test.lines != 0);
        EXPECT_EQ(ItemsOf<Polyline>(map.picture, Role::Route).size(), test.lines);
        EXPECT_EQ(ItemsOf<Text>(map.picture, Role::Message).size(), test.lines == 0 ? 1u : 0u);
    }
}

TEST(ComparedPictures, TheLabelNamesTheRacerAndTheFileWithoutItsFolders) {
    RaceSummary summary;
    summary.RacerName = "Zo\xEB";
    EXPECT_EQ(RunLabel(summary, "runs/best/zoe.dat"), "Zo\xC3\xAB (zoe.dat)");
    EXPECT_EQ(RunLabel(summary, "zoe.dat"), "Zo\xC3\xAB (zoe.dat)");
#ifdef _WIN32
    // A path in the ANSI code page, with either separator or a drive.
    EXPECT_EQ(RunLabel(summary, "C:\\runs\\zoe.dat"), "Zo\xC3\xAB (zoe.dat)");
    EXPECT_EQ(RunLabel(summary, "D:zoe.dat"), "Zo\xC3\xAB (zoe.dat)");
#else
    // A file name is bytes: those that are not UTF-8 cannot stand in an SVG document.
    EXPECT_EQ(RunLabel(summary, "/tmp/r\xFFun\xC3.dat"), "Zo\xC3\xAB (r\xEF\xBF\xBDun\xEF\xBF\xBD.dat)");
    EXPECT_EQ(RunLabel(summary, "/tmp/\xE2\x82\xAC.dat"), "Zo\xC3\xAB (\xE2\x82\xAC.dat)");
    EXPECT_EQ(RunLabel(summary, "runs\\zoe.dat"), "Zo\xC3\xAB (runs\\zoe.dat)");   // a backslash is part of a name
#endif
    summary.RacerName.clear();
    EXPECT_EQ(RunLabel(summary, "a/b.dat"), "(no name) (b.dat)");
}

}  // namespace
}  // namespace kolvari::pictures
