#pragma once

#include <initializer_list>

namespace kolvari::window_layout {

// Where the main window's controls stand, in pixels of the client area at 96
// dots per inch, shared by every binding. Nothing is anchored: resizing the
// window moves and stretches nothing.

struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int kClientWidth = 504;
inline constexpr int kClientHeight = 408;

inline constexpr Bounds kHelp {8, 8, 489, 33};
inline constexpr Bounds kOpenButton {8, 56, 129, 25};
inline constexpr Bounds kSaveButton {8, 96, 129, 25};
inline constexpr Bounds kResult {144, 56, 354, 322};
inline constexpr Bounds kExitButton {8, 348, 129, 28};
inline constexpr Bounds kClearButton {8, 315, 129, 28};
// Opens the run view; in the free space of the left column.
inline constexpr Bounds kPicturesButton {8, 136, 129, 25};
// Repeats the last line a command added to the result box, under it.
inline constexpr Bounds kStatusLine {144, 382, 354, 20};

// The layout for texts that need more room than the English ones: the
// button column as wide as `buttonWidth` (the widest caption with the
// button's own margins), the help box as wide as `helpWidth` (its widest
// line with its margins); the result box moves right and the window grows by
// as much. Texts that fit keep the layout above, pixel for pixel.
struct MainWindowLayout {
    int clientWidth = kClientWidth;
    int clientHeight = kClientHeight;
    Bounds help = kHelp;
    Bounds openButton = kOpenButton;
    Bounds saveButton = kSaveButton;
    Bounds result = kResult;
    Bounds exitButton = kExitButton;
    Bounds clearButton = kClearButton;
    Bounds picturesButton = kPicturesButton;
    Bounds statusLine = kStatusLine;
};

constexpr MainWindowLayout MainWindowLayoutFor(int buttonWidth, int helpWidth) {
    MainWindowLayout layout;
    const int wider = buttonWidth > kOpenButton.width ? buttonWidth - kOpenButton.width : 0;
    for (Bounds* button : {&layout.openButton, &layout.saveButton, &layout.exitButton, &layout.clearButton,
                           &layout.picturesButton}) {
        button->width += wider;
    }
    layout.result.left += wider;
    layout.statusLine.left += wider;
    layout.help.width += wider;
    layout.clientWidth += wider;
    if (helpWidth > layout.help.width) {
        const int help = helpWidth - layout.help.width;
        layout.help.width += help;
        layout.result.width += help;
        layout.statusLine.width += help;
        layout.clientWidth += help;
    }
    return layout;
}

}  // namespace kolvari::window_layout
