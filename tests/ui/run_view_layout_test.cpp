// The run view's one layout: what stands where, alone and comparing, at the
// smallest size and larger, and at the screen's dots per inch.
#include "ui/run_view_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kolvari::run_view_layout {
namespace {

int Bottom(const Bounds& b) { return b.top + b.height; }
int Right(const Bounds& b) { return b.left + b.width; }
bool Inside(const Bounds& b, int width, int height) {
    return b.left >= 0 && b.top >= 0 && Right(b) <= width && Bottom(b) <= height;
}

struct SizeCase {
    const char* what;
    bool comparing;
    int dotsPerInch;
    int extraWidth;   // beyond the least client size
    int extraHeight;
};

TEST(RunViewLayout, PicturesStandInOrderWithoutOverlapAndFillTheWindow) {
    const std::vector<SizeCase> cases = {
        {"alone, least", false, 96, 0, 0},       {"alone, large", false, 96, 700, 500},
        {"comparing, least", true, 96, 0, 0},    {"comparing, large", true, 96, 700, 500},
        {"comparing at 144 dpi", true, 144, 300, 200}, {"alone at 192 dpi", false, 192, 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RunViewMetrics m = MetricsAt(c.dotsPerInch);
        constexpr int kTable = 300;
        const Size least = LeastClientSize(c.comparing, kTable, m);
        const int width = least.width + c.extraWidth;
        const int height = least.height + c.extraHeight;
        int asked = 0;
        const RunViewPlaces p = PlaceRunView(width, height, c.comparing, m, [&](int room, int) {
            ++asked;
            return room < kTable ? room : kTable;
        });
        EXPECT_EQ(asked, c.comparing ? 1 : 0);
        for (const Bounds& b : {p.fileLabel, p.planeLabel, p.planeBox, p.saveButton, p.compareButton,
                                p.clearComparisonButton, p.graph, p.readout, p.map}) {
            EXPECT_TRUE(Inside(b, width, height));
        }
        // Every picture at least of its least view size.
        EXPECT_GE(p.graph.height, m.leastViewHeight);
        EXPECT_GE(p.map.height, m.leastViewHeight);
        EXPECT_GE(p.graph.width, m.leastViewWidth);
        EXPECT_GE(p.map.width, m.leastViewWidth);
        // The rows above the pictures, the read-out between graph and map,
        // the map down to the bottom margin.
        EXPECT_LT(Bottom(p.compareButton), p.graph.top);
        EXPECT_LT(Bottom(p.graph), p.readout.top);
        EXPECT_LT(Bottom(p.readout), p.map.top);
        EXPECT_EQ(Bottom(p.map), height - m.margin);
        if (!c.comparing) {
            EXPECT_EQ(p.map.width, p.graph.width);
            continue;
        }
        // The time delta under the graph at its width; the read-out under it;
        // the split table at the map's right, as high as the map.
        EXPECT_TRUE(Inside(p.delta, width, height));
        EXPECT_TRUE(Inside(p.splitTable, width, height));
        EXPECT_GE(p.delta.height, m.leastViewHeight);
        EXPECT_LT(Bottom(p.graph), p.delta.top);
        EXPECT_EQ(p.delta.left, p.graph.left);
        EXPECT_EQ(p.delta.width, p.graph.width);
        EXPECT_LT(Bottom(p.delta), p.readout.top);
        EXPECT_EQ(p.splitTable.top, p.map.top);
        EXPECT_EQ(p.splitTable.height, p.map.height);
        EXPECT_LT(Right(p.map), p.splitTable.left);
        EXPECT_EQ(Right(p.splitTable), Right(p.graph));
    }
}

TEST(RunViewLayout, ThePicturesShareTheHeightAsTheirSharesSay) {
    const RunViewMetrics m = MetricsAt(96);
    const RunViewPlaces alone = PlaceRunView(1000, 1200, false, m, [](int, int) { return 0; });
    // 4 to 5, to the pixel the division leaves.
    EXPECT_NEAR(alone.graph.height * 5.0 / 4.0, alone.map.height, 2.0);
    const RunViewPlaces comparing = PlaceRunView(1000, 1200, true, m, [](int, int) { return 200; });
    EXPECT_EQ(comparing.graph.height, comparing.delta.height);
    EXPECT_NEAR(comparing.graph.height * 4.0 / 3.0, comparing.map.height, 3.0);
}

TEST(RunViewLayout, RowsAndControlsGrowWithTheScreensDotsPerInch) {
    const RunViewMetrics at96 = MetricsAt(96);
    const RunViewMetrics at144 = MetricsAt(144);
    EXPECT_EQ(at96.rowHeight, 24);
    EXPECT_EQ(at144.rowHeight, 36);
    EXPECT_EQ(at144.margin, 12);
    EXPECT_EQ(at144.widths.saveButton, 165);
    // A translation's wider controls, scaled too.
    RunViewWidths wider;
    wider.planeBox = 200;
    EXPECT_EQ(MetricsAt(192, wider).widths.planeBox, 400);
    // The pictures are drawn in pixels of the screen: their least sizes stay.
    EXPECT_EQ(at144.leastViewHeight, at96.leastViewHeight);
    EXPECT_GT(LeastClientSize(true, 200, at144).height, LeastClientSize(true, 200, at96).height);
    // No setting: as at 96.
    EXPECT_EQ(MetricsAt(0).rowHeight, 24);
}

}  // namespace
}  // namespace kolvari::run_view_layout
