// Pictures of runs full of breaks: every mark stays while a picture holds at
// most 1,000 of a kind; beyond, the marks of a run in one pixel column (graph)
// or one pixel (map) merge into one that carries its first tick and how many
// it stands for, and the legend says so. Checked against a grouping of the
// frames made here from the pictures' geometry, in a narrow picture so that
// many frames share a cell.
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "compare/run_alignment.h"
#include "pictures/mark_merger.h"
#include "pictures/picture_queries.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "pictures/svg_writer.h"
#include "pictures/trace_fixture.h"

namespace kolvari::pictures {
namespace {

using testing::ItemsOf;
using testing::SummaryWithTicks;
using testing::TraceFixture;

constexpr int kWidth = 300;    // a plot of about 230 pixel columns
constexpr int kHeight = 420;

// `count` frames of `kind`, one a tick, at `distinct` places taken in turn
// (so that many frames share a pixel) and speeds from 1 to 14 km/h.
RaceTrace BreakTrace(FrameKind kind, int count, int distinct) {
    TraceFixture fixture;
    for (int i = 0; i < count; ++i) {
        const int place = i % distinct;
        fixture.Add(kind, 1.0f + static_cast<float>(i % 14),
                    {100.0f + 1.3f * static_cast<float>(place % 97), 50.0f + 1.7f * static_cast<float>(place / 97),
                     6.0f});
    }
    return fixture.trace;
}

struct Cell {
    std::int32_t firstTick = 0;
    std::int32_t count = 0;
};

// The cells of the frames of a run by the key `keyOf` gives each frame.
template <typename KeyOf>
std::map<std::pair<std::int64_t, std::int64_t>, Cell> Group(const RaceTrace& trace, KeyOf keyOf) {
    std::map<std::pair<std::int64_t, std::int64_t>, Cell> cells;
    for (const TraceFrame& frame : trace) {
        Cell& cell = cells[keyOf(frame)];
        if (cell.count++ == 0) {
            cell.firstTick = frame.tick;
        }
    }
    return cells;
}

std::pair<std::int64_t, std::int64_t> PixelOf(Point point, std::int64_t side = 1) {
    return {static_cast<std::int64_t>(std::floor(point.x)) / side,
            static_cast<std::int64_t>(std::floor(point.y)) / side};
}

// The marks of `role` as cells: where they are, their tick and count.
std::map<std::pair<std::int64_t, std::int64_t>, Cell> CellsOf(const std::vector<const Marker*>& marks, bool column,
                                                              std::int64_t side = 1) {
    std::map<std::pair<std::int64_t, std::int64_t>, Cell> cells;
    for (const Marker* mark : marks) {
        auto key = PixelOf(mark->centre, side);
        if (column) {
            key.second = 0;
        }
        EXPECT_EQ(cells.count(key), 0u) << "two marks in one cell";
        cells[key] = {mark->meaning.tick, mark->meaning.count};
    }
    return cells;
}

bool operator==(const Cell& a, const Cell& b) { return a.firstTick == b.firstTick && a.count == b.count; }

std::string LegendText(const Picture& picture) {
    std::string words;
    for (const Text* text : ItemsOf<Text>(picture, Role::Legend)) {
        words += text->utf8 + "|";
    }
    return words;
}

// The data-count values the SVG carries for `cls`.
std::vector<std::int64_t> SvgCounts(const std::string& svg, const std::string& cls) {
    std::vector<std::int64_t> counts;
    const std::regex mark("class=\"" + cls + "\" data-tick=\"[0-9]+\" data-count=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator(); ++it) {
        counts.push_back(std::stoll((*it)[1].str()));
    }
    return counts;
}

struct MergeCase {
    const char* name;
    bool map;          // the route map, else the speed graph
    FrameKind kind;
    int breaks;
    int distinct;      // places the breaks take in turn
};

std::ostream& operator<<(std::ostream& out, const MergeCase& c) { return out << c.name; }

class MergedMarks : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergedMarks, MergeOnlyBeyondAThousandIntoCellsCountingEveryBreak) {
    const MergeCase& c = GetParam();
    const RaceTrace trace = BreakTrace(c.kind, c.breaks, c.distinct);
    const RaceSummary summary = SummaryWithTicks(301, 0, 300 + c.breaks);
    const Role role = c.kind == FrameKind::DistanceBreak ? Role::DistanceBreak : Role::SpeedBreak;
    const char* cls = c.kind == FrameKind::DistanceBreak ? "distance-break" : "speed-break";
    const bool merged = c.breaks > 1000;

    Picture picture;
    std::map<std::pair<std::int64_t, std::int64_t>, Cell> expected;
    if (c.map) {
        const RouteMap map = BuildRouteMap(summary, trace, kWidth, kHeight);
        picture = map.picture;
        expected = Group(trace, [&](const TraceFrame& frame) { return PixelOf(map.geometry.ToPicture(frame.position)); });
    } else {
        const SpeedGraph graph = BuildSpeedGraph(summary, trace, kWidth, kHeight);
        picture = graph.picture;
        expected = Group(trace, [&](const TraceFrame& frame) {
            return std::pair<std::int64_t, std::int64_t> {
                static_cast<std::int64_t>(std::floor(graph.geometry.XOfTick(frame.tick))), 0};
        });
    }
    const auto marks = ItemsOf<Marker>(picture, role);
    const std::string svg = PictureToSvg(picture);
    const std::vector<std::int64_t> svgCounts = SvgCounts(svg, cls);
    const std::string legend = LegendText(picture);
    ASSERT_NE(legend.find("break"), std::string::npos) << "the legend is there";

    if (!merged) {
        // Every break its own mark, in tick order, and nothing says merged.
        ASSERT_EQ(marks.size(), static_cast<std::size_t>(c.breaks));
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i]->meaning.tick, trace[i].tick);
            EXPECT_EQ(marks[i]->meaning.count, 0);
        }
        EXPECT_EQ(svg.find("data-count"), std::string::npos);
        EXPECT_EQ(legend.find("merged"), std::string::npos);
        return;
    }
    // One mark a cell, at the first break of the cell, counting its breaks.
    EXPECT_LT(marks.size(), static_cast<std::size_t>(c.breaks));
    EXPECT_EQ(CellsOf(marks, !c.map), expected);
    std::int64_t total = 0;
    for (const Marker* mark : marks) {
        EXPECT_GE(mark->meaning.count, 1);
        total += mark->meaning.count;
    }
    EXPECT_EQ(total, c.breaks);
    // Merged marks come in the order of their first ticks.
    for (std::size_t i = 1; i < marks.size(); ++i) {
        EXPECT_LT(marks[i - 1]->meaning.tick, marks[i]->meaning.tick);
    }
    // The SVG carries the counts; they add up to the breaks.
    EXPECT_EQ(svgCounts.size(), marks.size());
    EXPECT_EQ(std::accumulate(svgCounts.begin(), svgCounts.end(), std::int64_t {0}), c.breaks);
    EXPECT_NE(legend.find(" (" + std::to_string(c.breaks) + ", marks merged)"), std::string::npos) << legend;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MergedMarks,
    ::testing::Values(MergeCase {"GraphDistanceAtTheLimit", false, FrameKind::DistanceBreak, 1000, 1000},
                      MergeCase {"GraphDistanceOneOver", false, FrameKind::DistanceBreak, 1001, 1001},
                      MergeCase {"GraphDistanceMany", false, FrameKind::DistanceBreak, 5000, 5000},
                      MergeCase {"GraphSpeedAtTheLimit", false, FrameKind::SpeedBreak, 1000, 1000},
                      MergeCase {"GraphSpeedMany", false, FrameKind::SpeedBreak, 5000, 5000},
                      MergeCase {"MapDistanceAtTheLimit", true, FrameKind::DistanceBreak, 1000, 300},
                      MergeCase {"MapDistanceOneOver", true, FrameKind::DistanceBreak, 1001, 300},
                      MergeCase {"MapSpeedMany", true, FrameKind::SpeedBreak, 5000, 700}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(MergedMarks, MapCellsGrowToSquaresWhenPixelsStillHoldTooMany) {
    // 20,000 breaks on 20,000 places, more pixels than kMaxMergedMarks.
    const RaceTrace trace = BreakTrace(FrameKind::DistanceBreak, 20000, 20000);
    const RouteMap map = BuildRouteMap(SummaryWithTicks(301, 0, 20300), trace, 960, 720);
    const auto marks = ItemsOf<Marker>(map.picture, Role::DistanceBreak);
    ASSERT_LE(marks.size(), kMaxMergedMarks);
    const auto pixels = Group(trace, [&](const TraceFrame& f) { return PixelOf(map.geometry.ToPicture(f.position)); });
    ASSERT_GT(pixels.size(), kMaxMergedMarks);
    // The smallest square of 2, 4, 8 ... pixels that leaves at most
    // kMaxMergedMarks cells, each with one mark at its first break.
    std::int64_t side = 2;
    while (Group(trace, [&](const TraceFrame& f) { return PixelOf(map.geometry.ToPicture(f.position), side); })
               .size() > kMaxMergedMarks) {
        side *= 2;
    }
    EXPECT_EQ(CellsOf(marks, false, side),
              Group(trace, [&](const TraceFrame& f) { return PixelOf(map.geometry.ToPicture(f.position), side); }));
}

TEST(MergedMarks, RunsMergeApartAndTogetherPassTheLimit) {
    // 600 distance breaks each: 1,200 in the picture, so both runs' merge,
    // but never into a mark of the other run.
    const RaceTrace trace = BreakTrace(FrameKind::DistanceBreak, 600, 600);
    const RaceSummary summary = SummaryWithTicks(301, 0, 900);
    const RunAlignment alignment = AlignRuns(summary, trace, summary, trace);
    const DrawnRuns runs {{{&summary, &trace, "A"}, {&summary, &trace, "B"}}, &alignment};
    for (const Picture& picture :
         {BuildSpeedGraph(runs, kWidth, kHeight).picture, BuildRouteMap(runs, kWidth, kHeight).picture}) {
        std::map<int, std::int64_t> counts;
        for (const Marker* mark : ItemsOf<Marker>(picture, Role::DistanceBreak)) {
            EXPECT_GE(mark->meaning.count, 1);
            counts[mark->meaning.run] += mark->meaning.count;
        }
        EXPECT_EQ(counts, (std::map<int, std::int64_t> {{1, 600}, {2, 600}}));
        EXPECT_NE(LegendText(picture).find("distance break (1200, marks merged)"), std::string::npos);
    }
}

}  // namespace
}  // namespace kolvari::pictures
