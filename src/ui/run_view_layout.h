#pragma once

#include <functional>

#include "ui/window_layout.h"

namespace kolvari::run_view_layout {

// Where the run view's controls stand, shared by every binding (as
// window_layout.h is for the main window). Unlike the main window the view
// is resized, so this is a rule from the client area's size to the places
// rather than fixed places.
//
// Top to bottom: the row of the file's path, the plane box and "Save
// picture...", the row of the comparison's buttons and line, then the
// pictures: the speed graph, while comparing the time delta under it, the
// read-out, and the route map with, while comparing, the split table at its
// right. The time delta goes under the graph because both run over the
// distance along the routes: one above the other at the same width, a place
// on one is straight above the same place on the other. The map is of
// another kind (metres of the ground), so it comes last, beside the table.

using window_layout::Bounds;

// How much of the pictures' height each one takes (the read-out aside): the
// graph and the map 4 to 5 alone, the graph, the time delta and the map 3 to
// 3 to 4 while comparing (at the first size each picture then has the least
// height the pictures are drawn for).
struct PictureShares {
    int graph;
    int delta;
    int map;
};
inline constexpr PictureShares kAloneShares {4, 0, 5};
inline constexpr PictureShares kComparingShares {3, 3, 4};
constexpr PictureShares SharesOf(bool comparing) { return comparing ? kComparingShares : kAloneShares; }

// The widths of the fixed controls of the top rows, in pixels at 96 dots per
// inch: these for English, wider where a translation needs it.
struct RunViewWidths {
    int planeLabel = 84;
    int planeBox = 170;
    int saveButton = 110;
    int compareButton = 110;
    int clearComparisonButton = 124;
};

// The sizes the places are made of, in pixels of the screen.
struct RunViewMetrics {
    int margin = 8;
    int rowHeight = 24;
    int readoutHeight = 20;
    int gap = 4;
    int leastFileLabelWidth = 40;
    int leastSplitTableWidth = 160;
    // The least size a picture's view is given (pictures::kLeastViewWidth
    // and kLeastViewHeight: the pictures are drawn in pixels of the screen).
    int leastViewWidth = 0;
    int leastViewHeight = 0;
    // The least width a picture is drawn at (pictures::kMinPictureWidth).
    int minPictureWidth = 0;
    RunViewWidths widths;
};

// The metrics at `dotsPerInch` (96: as above): the rows, margins and controls
// grow with the screen's setting, the pictures' least sizes stay.
RunViewMetrics MetricsAt(int dotsPerInch, const RunViewWidths& widthsAt96 = {});

// The window's first client size at 96 dots per inch, as the Linux window's.
inline constexpr int kInitialWidth = 820;
inline constexpr int kInitialHeight = 780;

struct RunViewPlaces {
    Bounds fileLabel;
    Bounds planeLabel;
    Bounds planeBox;      // its own height: the list drops below it
    Bounds saveButton;
    Bounds compareButton;
    Bounds clearComparisonButton;
    Bounds comparisonLine;
    Bounds message;       // in place of the pictures when there are none
    Bounds graph;
    Bounds delta;         // while comparing
    Bounds readout;
    Bounds map;
    Bounds splitTable;    // while comparing
};

// Gives the split table's width: at most `room`, for a table `height` high
// (the binding measures its text, and its scroll bars, in its own font).
using TableWidth = std::function<int(int room, int height)>;

// The places in a client area of `width` x `height` pixels.
RunViewPlaces PlaceRunView(int width, int height, bool comparing, const RunViewMetrics& metrics,
                           const TableWidth& tableWidth);

// The least client area: the top row whole, and every picture at least of
// its least view size (the split table `tableWidth` wide beside the map).
struct Size {
    int width;
    int height;
};
Size LeastClientSize(bool comparing, int tableWidth, const RunViewMetrics& metrics);

}  // namespace kolvari::run_view_layout
