// The pictures of two runs: which run every mark belongs to, and what is
// drawn when a trace is empty.
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "compare/run_alignment.h"
#include "pictures/loaded_pair.h"
#include "pictures/picture_queries.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "pictures/time_delta_graph.h"

namespace kolvari::pictures {
namespace {

using testing::ItemsOf;
using testing::LoadedPair;
using testing::LoadedRun;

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

TEST(TwoRuns, TheRunsMarksCarryRunTwoAndTheReferencesDoNot) {
    const LoadedPair loaded;
    // The pair was built with a speed break in the reference only and a
    // distance break in the run only, so a mark given to the wrong run shows.
    ASSERT_EQ(loaded.reference.summary.SpeedBreaks, 1);
    ASSERT_EQ(loaded.reference.summary.DistanceBreaks, 0);
    ASSERT_EQ(loaded.run.summary.SpeedBreaks, 0);
    ASSERT_EQ(loaded.run.summary.DistanceBreaks, 1);

    for (const bool graph : {true, false}) {
        SCOPED_TRACE(graph ? "graph" : "map");
        const std::string svg = graph ? GraphSvg(loaded.Runs()) : MapSvg(loaded.Runs());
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

// Pictures where one run or both have no frames.
TEST(TwoRuns, AnEmptyTraceGivesAMessageOrTheOtherRunAlone) {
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
        const RunAlignment alignment = AlignRuns(loaded.reference.summary, *test.reference, loaded.run.summary,
                                                 test.run != nullptr ? *test.run : none);
        const DrawnRuns runs {{{&loaded.reference.summary, test.reference, "A"}, {&loaded.run.summary, test.run, "B"}},
                              &alignment};
        const DeltaGraph delta = BuildTimeDeltaGraph(runs, 600, 300);
        EXPECT_EQ(delta.hasPoints, test.delta);
        EXPECT_EQ(ItemsOf<Text>(delta.picture, Role::Message).size(), 1u);
        EXPECT_TRUE(ItemsOf<Polyline>(delta.picture, Role::TimeDelta).empty());

        const SpeedGraph graph = BuildSpeedGraph(runs, 600, 300);
        EXPECT_EQ(graph.hasFrames, test.lines != 0);
        EXPECT_EQ(ItemsOf<Polyline>(graph.picture, Role::Speed).size(), test.lines);
        EXPECT_EQ(ItemsOf<Text>(graph.picture, Role::Message).size(), test.lines == 0 ? 1u : 0u);

        const RouteMap map = BuildRouteMap(runs, 600, 400);
        EXPECT_EQ(map.hasFrames, test.lines != 0);
        EXPECT_EQ(ItemsOf<Polyline>(map.picture, Role::Route).size(), test.lines);
        EXPECT_EQ(ItemsOf<Text>(map.picture, Role::Message).size(), test.lines == 0 ? 1u : 0u);
    }
}

}  // namespace
}  // namespace kolvari::pictures
