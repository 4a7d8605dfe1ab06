#include "ui/window_layout.h"

#include <utility>

#include <gtest/gtest.h>

namespace kolvari::window_layout {
namespace {

bool Same(const Bounds& a, const Bounds& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Texts that fit leave the English layout exactly as it is.
TEST(MainWindowLayoutFor, TextsThatFitKeepTheLayout) {
    for (const auto& [button, help] : {std::pair {0, 0}, std::pair {129, 489}, std::pair {100, 300}}) {
        const MainWindowLayout layout = MainWindowLayoutFor(button, help);
        EXPECT_EQ(layout.clientWidth, kClientWidth);
        EXPECT_EQ(layout.clientHeight, kClientHeight);
        EXPECT_TRUE(Same(layout.help, kHelp));
        EXPECT_TRUE(Same(layout.openButton, kOpenButton));
        EXPECT_TRUE(Same(layout.result, kResult));
        EXPECT_TRUE(Same(layout.clearButton, kClearButton));
        EXPECT_TRUE(Same(layout.statusLine, kStatusLine));
    }
}

// The status line stands under the result box, as wide, inside the window,
// and clear of the buttons' column.
TEST(MainWindowLayoutFor, TheStatusLineFollowsTheResultBoxInEveryLayout) {
    for (const auto& [button, help] : {std::pair {0, 0}, std::pair {150, 0}, std::pair {150, 600}}) {
        const MainWindowLayout layout = MainWindowLayoutFor(button, help);
        EXPECT_EQ(layout.statusLine.left, layout.result.left);
        EXPECT_EQ(layout.statusLine.width, layout.result.width);
        EXPECT_GT(layout.statusLine.top, layout.result.top + layout.result.height);
        EXPECT_LE(layout.statusLine.top + layout.statusLine.height, layout.clientHeight);
        EXPECT_GT(layout.statusLine.left, layout.exitButton.left + layout.exitButton.width);
    }
}

TEST(MainWindowLayoutFor, ALongerCaptionWidensTheButtonsAndMovesTheResultBox) {
    const MainWindowLayout layout = MainWindowLayoutFor(150, 0);
    // The five buttons share one width, so none may keep its old one.
    for (const Bounds& button : {layout.openButton, layout.saveButton, layout.exitButton, layout.clearButton,
                                 layout.picturesButton}) {
        EXPECT_EQ(button.width, 150);
    }
    // 129 still fits in the test above, so 150 asks for 21 more. The result box moves by that much
    // but keeps its width.
    EXPECT_EQ(layout.result.left, kResult.left + 21);
    EXPECT_EQ(layout.result.width, kResult.width);
    EXPECT_EQ(layout.help.width, kHelp.width + 21);
    EXPECT_EQ(layout.clientWidth, kClientWidth + 21);
    // The result box still ends the same distance from the window's edge.
    EXPECT_EQ(layout.clientWidth - (layout.result.left + layout.result.width),
              kClientWidth - (kResult.left + kResult.width));
}

TEST(MainWindowLayoutFor, ALongerHelpLineWidensTheHelpAndTheResultBox) {
    // Beyond what the wider buttons already gave the help box.
    const MainWindowLayout layout = MainWindowLayoutFor(150, kHelp.width + 21 + 30);
    // The help line needs 51 more than its standard width. The buttons already gave 21, so the
    // result box gains only the other 30, and the window grows by 51, not by 21 + 51 = 72.
    EXPECT_EQ(layout.help.width, kHelp.width + 51);
    EXPECT_EQ(layout.result.left, kResult.left + 21);
    EXPECT_EQ(layout.result.width, kResult.width + 30);
    EXPECT_EQ(layout.clientWidth, kClientWidth + 51);
    // The margin to the right of the help box stays as in the standard layout.
    EXPECT_EQ(layout.help.left + layout.help.width + (kClientWidth - kHelp.left - kHelp.width), layout.clientWidth);
}

}  // namespace
}  // namespace kolvari::window_layout
