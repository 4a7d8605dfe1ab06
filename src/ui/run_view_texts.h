#pragma once

#include <array>

#include "ui/window_texts.h"

namespace kolvari::run_view_text {

// The texts of the run view, shared by every binding. 8-bit text.

// The window's title, then " - " and the race file's name once one was opened.
inline constexpr const char* kCaption = "Run view";
// In place of the pictures.
inline constexpr const char* kNothingOpened =
    "No race has been loaded yet. Open a race file in the main window "
    "(Open file... or drop the file on it), and its pictures show here.";
inline constexpr const char* kLoadInterrupted =
    "The last race file could not be loaded: an error stopped the load. There is nothing to show.";
// Around the load's failure line.
inline constexpr const char* kLoadFailed = "The last race file could not be loaded: ";
inline constexpr const char* kNothingToShow = ". There is nothing to show.";
// The plane box's first entry, around the widest plane's name.
inline constexpr const char* kWidestSpread = "Widest spread (";
// The read-out's words for a frame that is not an ordinary step.
inline constexpr const char* kNoStep = "no step";
inline constexpr const char* kDistanceBreak = "distance break";
inline constexpr const char* kSpeedBreak = "speed break";
inline constexpr const char* kSpike = "spike";

inline constexpr const char* kSavePictureButton = "Save picture...";
inline constexpr const char* kPlaneLabel = "Map seen in:";
// In a picture's place while it is drawn, when no earlier one can stand in.
inline constexpr const char* kDrawing = "Drawing...";
inline constexpr const char* kReadoutHint = "Move the mouse over the speed graph to read time, speed and tick.";
// The save dialog's title says which pictures it writes.
inline constexpr const char* kSaveDialogTitle = "Save the speed graph and the route map";
inline constexpr const char* kSaveComparedDialogTitle = "Save the speed graph, the route map and the time delta";

// The save dialog's filters, in the order of PictureFormat (Png, Svg).
inline constexpr std::array<window_text::FileFilter, 2> kSaveDialogFilters = {{
    {"PNG pictures", "*.png"},
    {"SVG pictures", "*.svg"},
}};

inline constexpr const char* kSaved = "Saved ";

// Comparing the run with a second race file, the reference.
inline constexpr const char* kCompareButton = "Compare with...";
inline constexpr const char* kClearComparisonButton = "Clear comparison";
inline constexpr const char* kCompareDialogTitle = "Choose a race file to compare the run with";
inline constexpr std::array<window_text::FileFilter, 2> kCompareDialogFilters = {{
    {"Input data files", "*.dat"},
    {"All Files", "*.*"},
}};
// Starts the comparison line, before the reference's path.
inline constexpr const char* kComparedWith = "Compared with ";
// A reference that did not load: the start, its file name, then the cause
// and a full stop after kCouldNotBeLoaded.
inline constexpr const char* kReferenceFailed = "The race file to compare with (";
inline constexpr const char* kCouldNotBeLoaded = ") could not be loaded: ";
inline constexpr const char* kLoadStopped = "an error stopped the load";
// Before the two tracks' names, joined by " and ", with a full stop.
inline constexpr const char* kDifferentTracks = "The two runs were recorded on different tracks: ";
// When a run's track was not identified; kNoMovingFrame (a run without a
// moving frame, whose track was never looked for) and a full stop follow.
inline constexpr const char* kReferenceTrackUnknown = "The track of the run compared with was not identified";
inline constexpr const char* kRunTrackUnknown = "The run's track was not identified";
inline constexpr const char* kNoMovingFrame = " (no moving frame)";
inline constexpr const char* kNeitherTrackKnown = "The track of neither run was identified.";

}  // namespace kolvari::run_view_text
