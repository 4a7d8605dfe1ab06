// Where the run view opens and where it goes when it widens: beside the main
// window when it fits, else over it, never past the available area's edge.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace kolvari {
namespace {

// A 1000 px high screen with a 40 px task bar at the bottom.
constexpr ScreenRect kArea {0, 0, 1600, 960};

// Rectangles are written as left, top, width, height. The width and height fields are the wanted
// size, which the expected rectangle falls short of when the area is smaller.
struct PlaceCase {
    const char* what;
    ScreenRect owner;
    int width;
    int height;
    ScreenRect area;
    ScreenRect expected;
};

// The gap to the owner is 8 px: 100 + 520 + 8 = 628 at the right, or 900 - 8 - 820 = 72 at the
// left. A window ending exactly on the edge still fits, as 772 + 8 + 820 = 1600 shows. Over the
// owner it starts at the owner's left and is pulled back as needed: 700 + 820 passes 1280, so it
// moves to 460.
TEST(WindowPlacementTest, BesideWhenItFitsElseOverNeverPastAnEdge) {
    const PlaceCase cases[] = {
        {"right of the owner, tops level", {100, 100, 520, 430}, 820, 780, kArea, {628, 100, 820, 780}},
        {"owner at mid-height: moved up, not below the area", {100, 450, 520, 430}, 820, 780, kArea,
         {628, 180, 820, 780}},
        {"no room at the right: at the left", {900, 50, 520, 430}, 820, 780, kArea, {72, 50, 820, 780}},
        {"no room either side: over the owner", {400, 300, 520, 430}, 820, 780, {0, 0, 1280, 960},
         {400, 180, 820, 780}},
        {"over the owner near the right edge: moved left", {700, 0, 520, 430}, 820, 780, {0, 0, 1280, 960},
         {460, 0, 820, 780}},
        {"higher than the area: made as high as it", {0, 0, 520, 430}, 820, 780, {0, 0, 1600, 600},
         {528, 0, 820, 600}},
        {"wider than the area: as wide, at its left", {10, 10, 520, 430}, 1200, 500, {0, 0, 1024, 768},
         {0, 10, 1024, 500}},
        {"an area that does not start at 0 (a second screen, a bar at the top)", {1700, 20, 520, 430}, 820, 780,
         {1600, 30, 1920, 1050}, {2228, 30, 820, 780}},
        {"an owner partly off the area", {-300, -50, 520, 430}, 820, 780, kArea, {228, 0, 820, 780}},
        {"exactly fits at the right", {0, 0, 772, 430}, 820, 780, kArea, {780, 0, 820, 780}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceBeside(c.owner, c.width, c.height, c.area), c.expected);
    }
}

// The frame moves only as far as it must and keeps its size unless the area is smaller. 1000 +
// 1200 is 600 past the right edge at 1600, so left becomes 400; 400 + 700 is 140 past the bottom
// at 960, so top becomes 260.
TEST(WindowPlacementTest, AWidenedWindowIsKeptInside) {
    struct Case {
        const char* what;
        ScreenRect frame;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"inside: left alone", {100, 100, 800, 700}, {100, 100, 800, 700}},
        {"past the right edge: moved left", {1000, 100, 1200, 700}, {400, 100, 1200, 700}},
        {"past the bottom: moved up", {100, 400, 800, 700}, {100, 260, 800, 700}},
        {"past the top and left: moved in", {-20, -30, 800, 700}, {0, 0, 800, 700}},
        {"wider than the area: as wide as it", {300, 0, 2000, 700}, {0, 0, 1600, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeptInside(c.frame, kArea), c.expected);
    }
}

}  // namespace
}  // namespace kolvari
