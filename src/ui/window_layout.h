#pragma once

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
inline constexpr int kClientHeight = 386;

inline constexpr Bounds kHelp {8, 8, 489, 33};
inline constexpr Bounds kOpenButton {8, 56, 129, 25};
inline constexpr Bounds kSaveButton {8, 96, 129, 25};
inline constexpr Bounds kResult {144, 56, 354, 322};
inline constexpr Bounds kExitButton {8, 348, 129, 28};
inline constexpr Bounds kClearButton {8, 315, 129, 28};
// Opens the run view; in the free space of the left column.
inline constexpr Bounds kPicturesButton {8, 136, 129, 25};

}  // namespace kolvari::window_layout
