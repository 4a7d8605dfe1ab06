#pragma once

#include <string>
#include <vector>

namespace kolvari {

// Everything the run view shows apart from the pictures themselves, as
// RunViewCommands decided it: each binding applies it in one place. Texts
// are 8-bit (paths in the file system's encoding).
struct RunViewState {
    std::string caption;          // the window's title
    std::string fileLabel;        // the race file's path; empty before the first
    std::string message;          // in place of the pictures when there are none
    bool picturesShown = false;   // the graph, the read-out and the map; else the message
    bool comparisonShown = false; // the time delta and the split table
    bool planeBoxEnabled = false;
    bool savePictureEnabled = false;
    bool compareEnabled = false;
    bool clearComparisonEnabled = false;
    std::vector<std::string> planeNames;  // the plane box's entries, in PlaneChoice order
    int currentPlane = 0;                 // the entry selected
    std::string readout;          // under the graph: what the mouse points at, a hint, or a save's line
    std::string comparisonLine;   // the reference's path and a warning or failure; empty for none
    std::string splitTable;       // lines ending in "\n"; empty unless comparisonShown
    // Bumped when a picture changed other than by its size (the run, the
    // plane, the comparison): drawings kept by a binding are stale.
    unsigned picturesVersion = 0;
    // Bumped when what is drawn over the pictures (the mouse's cursor and the
    // rider's point) changed.
    unsigned overlayVersion = 0;

    bool operator==(const RunViewState&) const = default;
};

}  // namespace kolvari
