#pragma once

namespace kolvari {

// A window's frame or a screen's area, in screen pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const ScreenRect&) const = default;
};

// The gap between the main window and a window opened beside it.
inline constexpr int kBesideGap = 8;

// `frame` moved, and made smaller where it is larger, until it lies wholly
// inside `area` (the screen's available area: without task bars). Every
// window the program opens or widens goes through this.
ScreenRect KeptInside(ScreenRect frame, const ScreenRect& area);

// Where a window of `width` by `height` (its frame) opens for the window
// `owner`: at the owner's right, else at its left, when it fits there
// beside it; otherwise over the owner, at its top left. Top edge level with
// the owner's, then kept inside `area` (KeptInside): never past an edge.
ScreenRect PlaceBeside(const ScreenRect& owner, int width, int height, const ScreenRect& area);

}  // namespace kolvari
