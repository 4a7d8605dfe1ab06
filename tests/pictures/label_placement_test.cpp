// Mark labels never print over each other and move off the lines they would
// cover; every picture keeps its axes, legend and labels at the least size
// the windows show it at.
#include "pictures/label_placement.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/loaded_pair.h"
#include "pictures/loaded_run.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_queries.h"
#include "pictures/picture_style.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "pictures/time_delta_graph.h"
#include "race_builder/synthetic_ride.h"

namespace kolvari::pictures {
namespace {

using testing::ItemsOf;
using testing::LoadBuilt;
using testing::LoadedPair;
using testing::LoadedRun;

std::string Describe(const Text& text) {
    return "\"" + text.utf8 + "\" at " + std::to_string(text.position.x) + ", " + std::to_string(text.position.y);
}

bool CrossesAny(const LabelBox& box, const std::vector<const Polyline*>& lines) {
    for (const Polyline* line : lines) {
        for (const PolylinePart& part : line->parts) {
            for (std::size_t i = 0; i + 1 < part.points.size(); ++i) {
                if (box.Crosses(part.points[i], part.points[i + 1])) {
                    return true;
                }
            }
        }
    }
    return false;
}

// No mark label overlaps another text of the picture, and (`offLines`) none
// lies on the speed lines, the time delta or another mark's line.
void ExpectLabelsClear(const Picture& picture, bool offLines = true) {
    std::vector<const Text*> texts;
    for (const Item& item : picture.items) {
        if (const auto* text = std::get_if<Text>(&item);
            text != nullptr && text->meaning.role != Role::Title && text->meaning.role != Role::Legend) {
            texts.push_back(text);
        }
    }
    std::vector<const Polyline*> lines;
    for (const Role role : {Role::Speed, Role::TimeDelta, Role::Start, Role::Checkpoint, Role::Finish}) {
        for (const Polyline* line : ItemsOf<Polyline>(picture, role)) {
            lines.push_back(line);
        }
    }
    const std::vector<const Text*> labels = ItemsOf<Text>(picture, Role::MarkLabel);
    ASSERT_FALSE(labels.empty());
    for (const Text* label : labels) {
        const LabelBox box = TextBox(*label);
        for (const Text* other : texts) {
            if (other != label) {
                EXPECT_FALSE(box.Overlaps(TextBox(*other))) << Describe(*label) << " over " << Describe(*other);
            }
        }
        if (offLines) {
            EXPECT_FALSE(CrossesAny(box, lines)) << Describe(*label) << " on a line";
        }
    }
}

// No mark label lies on a break's or a spike's symbol or on the plot's frame.
void ExpectLabelsOffMarks(const Picture& picture) {
    for (const Text* label : ItemsOf<Text>(picture, Role::MarkLabel)) {
        const LabelBox box = TextBox(*label);
        for (const Item& item : picture.items) {
            if (const auto* mark = std::get_if<Marker>(&item)) {
                const double half = mark->size / 2.0;
                EXPECT_FALSE(box.Overlaps({mark->centre.x - half, mark->centre.y - half, mark->centre.x + half,
                                           mark->centre.y + half}))
                    << Describe(*label) << " on a mark at " << mark->centre.x << ", " << mark->centre.y;
            } else if (const auto* frame = std::get_if<Rectangle>(&item); frame != nullptr && frame->outlined) {
                const double right = frame->left + frame->width;
                const double bottom = frame->top + frame->height;
                const Point corners[] = {{frame->left, frame->top}, {right, frame->top}, {right, bottom},
                                         {frame->left, bottom}, {frame->left, frame->top}};
                for (std::size_t i = 0; i + 1 < std::size(corners); ++i) {
                    EXPECT_FALSE(box.Crosses(corners[i], corners[i + 1])) << Describe(*label) << " on the frame";
                }
            }
        }
    }
}

// A label that would stand on a break's symbol or on the plot's frame moves
// to the nearest place clear of both.
TEST(MarkLabels, MoveOffMarksAndTheFrame) {
    struct Case {
        const char* name;
        Point labelAt;
        TextAnchor anchor;
        bool marker;       // a speed break's diamond under the label's words
        bool frame;        // the plot's frame through the label
    };
    const Case cases[] = {
        {"on a speed break", {104.0, 150.0}, TextAnchor::Start, true, false},
        {"on a distance break and the frame", {296.0, 150.0}, TextAnchor::End, true, true},
        {"on the frame", {104.0, 150.0}, TextAnchor::Start, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture;
        picture.width = 400;
        picture.height = 200;
        std::vector<Item> labels;
        labels.emplace_back(MakeText(Role::MarkLabel, c.labelAt, "checkpoint", kLabelSize, c.anchor));
        const LabelBox box = TextBox(std::get<Text>(labels.front()));
        if (c.marker) {
            picture.items.emplace_back(
                MarkSymbol(Role::SpeedBreak, {(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0}, 7));
        }
        if (c.frame) {
            Rectangle frame = PlotOutline(PlotArea(20.0, 20.0, (box.left + box.right) / 2.0 - 20.0, 160.0));
            picture.items.emplace_back(frame);
        }
        PlaceMarkLabels(labels, picture, 20.0, 180.0);
        ASSERT_EQ(labels.size(), 1U);
        EXPECT_NE(std::get<Text>(labels.front()).position, c.labelAt);
        Append(picture, labels);
        ExpectLabelsOffMarks(picture);
    }
}

TEST(LabelBox, OverlapsAndCrossings) {
    const LabelBox box {10, 10, 30, 20};
    struct Segment {
        Point a;
        Point b;
        bool crosses;
    };
    const Segment segments[] = {
        {{0, 15}, {40, 15}, true},    // straight through
        {{12, 12}, {14, 14}, true},   // wholly inside
        {{0, 0}, {40, 30}, true},     // corner to corner
        {{0, 0}, {40, 5}, false},     // above
        {{31, 0}, {31, 40}, false},   // beside, upright
        {{0, 30}, {20, 21}, false},   // ends short of it
        {{20, 25}, {20, 25}, false},  // a point outside
    };
    for (const Segment& s : segments) {
        EXPECT_EQ(box.Crosses(s.a, s.b), s.crosses) << s.a.x << "," << s.a.y << " - " << s.b.x << "," << s.b.y;
    }
    EXPECT_TRUE(box.Overlaps({29, 19, 50, 50}));
    EXPECT_FALSE(box.Overlaps({30, 10, 50, 20}));
    EXPECT_FALSE(box.Overlaps({10, 20, 30, 40}));
}

// Start and finish 20 ticks apart: their words would print over each other.
TEST(MarkLabels, ANearlyEmptyRunsStartAndFinishDoNotOverlap) {
    const LoadedRun run = LoadBuilt(testing::MakeSyntheticRide({400}).Ticks(330, 0, 350));
    for (const auto& [width, height] : {std::pair {640, 260}, std::pair {kMinPictureWidth, kMinPictureHeight}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        ExpectLabelsClear(BuildSpeedGraph(run.summary, run.trace, width, height).picture);
    }
}

TEST(MarkLabels, TwoRunsLabelsStayOffEachOtherAndOffTheLines) {
    const LoadedPair loaded;
    for (const auto& [width, height] : {std::pair {800, 300}, std::pair {600, 240}, std::pair {1000, 360}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Picture graph = BuildSpeedGraph(loaded.Runs(), width, height).picture;
        const Picture delta = BuildTimeDeltaGraph(loaded.Runs(), width, height).picture;
        ExpectLabelsClear(graph);
        ExpectLabelsClear(delta);
        ExpectLabelsOffMarks(graph);
        ExpectLabelsOffMarks(delta);
    }
}

// A label clear where it stands is left there: pictures without collisions
// are drawn as before.
TEST(MarkLabels, AClearLabelStaysWhereItStands) {
    Picture picture;
    picture.width = 400;
    picture.height = 200;
    std::vector<Item> labels;
    labels.emplace_back(MakeText(Role::MarkLabel, {104.0, 150.0}, "start", kLabelSize, TextAnchor::Start));
    labels.emplace_back(MakeText(Role::MarkLabel, {296.0, 150.0}, "finish", kLabelSize, TextAnchor::End));
    const std::vector<Item> before = labels;
    PlaceMarkLabels(labels, picture, 20.0, 180.0);
    ASSERT_EQ(labels.size(), before.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(std::get<Text>(labels[i]).position, std::get<Text>(before[i]).position);
    }
    // A line through the first moves it off the line, a row up or down.
    Polyline line;
    line.meaning.role = Role::Speed;
    line.parts.push_back({kSpeedColour, {{90.0, 146.0}, {200.0, 146.0}}});
    picture.items.emplace_back(line);
    PlaceMarkLabels(labels, picture, 20.0, 180.0);
    const Text& moved = std::get<Text>(labels[0]);
    EXPECT_EQ(moved.position.x, 104.0);
    EXPECT_NE(moved.position.y, 150.0);
    EXPECT_FALSE(TextBox(moved).Crosses({90.0, 146.0}, {200.0, 146.0}));
}

// At the least size of a picture view, every picture keeps its legend, its
// axes' labels and its marks' words.
TEST(LeastViewSize, EveryPictureKeepsItsAxesLegendAndLabels) {
    const LoadedPair loaded;
    const LoadedRun& one = loaded.run;
    const int width = kLeastViewWidth;
    const int height = kLeastViewHeight;
    struct Case {
        const char* what;
        Picture picture;
        bool marks;
    };
    const Case cases[] = {
        {"speed graph", BuildSpeedGraph(one.summary, one.trace, width, height).picture, true},
        {"route map", BuildRouteMap(one.summary, one.trace, width, height).picture, false},
        {"compared speed graph", BuildSpeedGraph(loaded.Runs(), width, height).picture, true},
        {"compared route map", BuildRouteMap(loaded.Runs(), width, height).picture, false},
        {"time delta", BuildTimeDeltaGraph(loaded.Runs(), width, height).picture, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ItemsOf<Text>(c.picture, Role::Legend).empty());
        if (c.marks) {
            EXPECT_GE(ItemsOf<Text>(c.picture, Role::AxisLabel).size(), 4u);
            // A plot this small may leave a word no room off the lines, but
            // never on another word.
            ExpectLabelsClear(c.picture, false);
        }
        // No axis label or mark's word past the picture's edges (a title
        // holds the racers' names, which may be of any length).
        for (const Item& item : c.picture.items) {
            if (const auto* text = std::get_if<Text>(&item);
                text != nullptr && (text->meaning.role == Role::AxisLabel || text->meaning.role == Role::MarkLabel)) {
                const LabelBox box = TextBox(*text);
                EXPECT_GE(box.left, -1.0) << Describe(*text);
                EXPECT_LE(box.right, width + 1.0) << Describe(*text);
                EXPECT_GE(box.top, -1.0) << Describe(*text);
                EXPECT_LE(box.bottom, height + 1.0) << Describe(*text);
            }
        }
    }
}

}  // namespace
}  // namespace kolvari::pictures
