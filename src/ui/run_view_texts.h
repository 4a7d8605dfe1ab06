#pragma once

#include <array>

#include "ui/window_texts.h"

namespace kolvari::run_view_text {

// The texts of the run view, shared by every binding. 8-bit text.

inline constexpr const char* kSavePictureButton = "Save picture...";
inline constexpr const char* kPlaneLabel = "Map seen in:";
inline constexpr const char* kReadoutHint = "Move the mouse over the speed graph to read time, speed and tick.";
inline constexpr const char* kSaveDialogTitle = "Save the speed graph and the route map";

// The save dialog's filters, in the order of PictureFormat (Png, Svg).
inline constexpr std::array<window_text::FileFilter, 2> kSaveDialogFilters = {{
    {"PNG pictures", "*.png"},
    {"SVG pictures", "*.svg"},
}};

inline constexpr const char* kSaved = "Saved ";

// Comparing the run with a reference race file.
inline constexpr const char* kCompareButton = "Compare with...";
inline constexpr const char* kClearComparisonButton = "Clear comparison";
inline constexpr const char* kCompareDialogTitle = "Choose a race file to compare the run with";
// Where the read-out stands while comparing, before the reference's path.
inline constexpr const char* kComparedWith = "Compared with ";

}  // namespace kolvari::run_view_text
