#pragma once

#include <array>

#include "translation/text_mark.h"
#include "ui/window_texts.h"

namespace kolvari::run_view_text {

// The texts of the run view, shared by every binding. 8-bit text, in
// English; the windows show them through the translation. Placeholders
// (%1, %2, ...) are filled in after the translation.

// TRANSLATORS: the title of the window that shows the pictures of a race;
// " - " and the race file's name follow once a file was opened.
inline constexpr const char* kCaption = N_("Run view");
// In place of the pictures.
// TRANSLATORS: "Open file..." is the main window's button.
inline constexpr const char* kNothingOpened = N_("No race has been loaded yet. Open a race file in the main window "
    "(Open file... or drop the file on it), and its pictures show here.");
inline constexpr const char* kLoadInterrupted = N_("The last race file could not be loaded: an error stopped the load. There is nothing to show.");
// TRANSLATORS: %1 is why the load failed, a line of the report (in English).
inline constexpr const char* kLoadFailed = N_("The last race file could not be loaded: %1. There is nothing to show.");
// TRANSLATORS: the first entry of the list of map planes; %1 is the plane
// with the widest spread of the route, such as "x-y".
inline constexpr const char* kWidestSpread = N_("Widest spread (%1)");
// TRANSLATORS: the read-out under the mouse on the speed graph: %1 seconds,
// %2 speed, %3 the frame's tick (the game's time step). The blanks between
// the three parts keep them apart.
inline constexpr const char* kReadout = N_("%1 s   %2 km/h   tick %3");
// The read-out's words for a frame that is not an ordinary step.
// TRANSLATORS: after the read-out: the frame adds no distance.
inline constexpr const char* kNoStep = N_("no step");
// TRANSLATORS: a frame where the position jumps too far (also in the
// pictures' legend).
inline constexpr const char* kDistanceBreak = N_("distance break");
// TRANSLATORS: a frame where the speed jumps (also in the pictures' legend).
inline constexpr const char* kSpeedBreak = N_("speed break");
// TRANSLATORS: a frame whose speed is an outlier (also in the pictures'
// legend).
inline constexpr const char* kSpike = N_("spike");

// TRANSLATORS: a button of the run view.
inline constexpr const char* kSavePictureButton = N_("Save picture...");
// TRANSLATORS: before the list of map planes (x-y, x-z, y-z).
inline constexpr const char* kPlaneLabel = N_("Map seen in:");
inline constexpr const char* kReadoutHint = N_("Move the mouse over the speed graph to read time, speed and tick.");
// TRANSLATORS: in a picture's place while it is drawn.
inline constexpr const char* kDrawing = N_("Drawing...");
// The save dialog's title says which pictures it writes.
inline constexpr const char* kSaveDialogTitle = N_("Save the speed graph and the route map");
inline constexpr const char* kSaveComparedDialogTitle = N_("Save the speed graph, the route map and the time delta");

// The save dialog's filters, in the order of PictureFormat (Png, Svg).
inline constexpr std::array<window_text::FileFilter, 2> kSaveDialogFilters = {{
    {N_("PNG pictures"), "*.png"},
    {N_("SVG pictures"), "*.svg"},
}};

// TRANSLATORS: after pictures were saved: %1 and %2 are the files' paths.
inline constexpr const char* kSavedTwo = N_("Saved %1 and %2");
// TRANSLATORS: after pictures were saved: %1, %2 and %3 are the files' paths.
inline constexpr const char* kSavedThree = N_("Saved %1, %2 and %3");

// Comparing the run with a second race file, the reference.
// TRANSLATORS: a button of the run view: compares the run with a second race
// file.
inline constexpr const char* kCompareButton = N_("Compare with...");
// TRANSLATORS: a button of the run view: ends the comparison.
inline constexpr const char* kClearComparisonButton = N_("Clear comparison");
inline constexpr const char* kCompareDialogTitle = N_("Choose a race file to compare the run with");
inline constexpr std::array<window_text::FileFilter, 2> kCompareDialogFilters = {{
    {N_("Input data files"), "*.dat"},
    {N_("All Files"), "*.*"},
}};
// TRANSLATORS: %1 is the path of the race file the run is compared with.
inline constexpr const char* kComparedWith = N_("Compared with %1");
// TRANSLATORS: %1 is the name of the race file to compare with; %2 says
// why it did not load (a line of the report, in English, or "an error
// stopped the load").
inline constexpr const char* kReferenceFailed = N_("The race file to compare with (%1) could not be loaded: %2.");
// TRANSLATORS: why a race file did not load, in the text above.
inline constexpr const char* kLoadStopped = N_("an error stopped the load");
// TRANSLATORS: %1 and %2 are the names of the two tracks.
inline constexpr const char* kDifferentTracks = N_("The two runs were recorded on different tracks: %1 and %2.");
inline constexpr const char* kReferenceTrackUnknown = N_("The track of the run compared with was not identified.");
// TRANSLATORS: a run without a moving frame, whose track was never looked for.
inline constexpr const char* kReferenceTrackUnknownNoMovingFrame = N_("The track of the run compared with was not identified (no moving frame).");
inline constexpr const char* kRunTrackUnknown = N_("The run's track was not identified.");
inline constexpr const char* kRunTrackUnknownNoMovingFrame = N_("The run's track was not identified (no moving frame).");
inline constexpr const char* kNeitherTrackKnown = N_("The track of neither run was identified.");

// The names and descriptions of the run view's controls to assistive
// technology.
// TRANSLATORS: the name of the speed graph, read out by a screen reader.
inline constexpr const char* kGraphName = N_("Speed graph");
// TRANSLATORS: the name of the route map, read out by a screen reader.
inline constexpr const char* kMapName = N_("Route map");
// TRANSLATORS: the name of the time delta picture, read out by a screen
// reader.
inline constexpr const char* kDeltaName = N_("Time delta");
// TRANSLATORS: what a picture does with the keys, read out by a screen reader.
inline constexpr const char* kPictureKeys = N_("Left and right arrow keys move the read-out along the run; Shift moves ten steps, Home and End go to the start and the finish.");
// TRANSLATORS: the name of the table of split times, read out by a screen
// reader.
inline constexpr const char* kSplitTableName = N_("Split times");
// TRANSLATORS: what the button "Save picture..." does, read out by a screen
// reader.
inline constexpr const char* kSavePictureHint = N_("Save the pictures as PNG or SVG files");
// TRANSLATORS: what the button "Compare with..." does, read out by a screen
// reader.
inline constexpr const char* kCompareHint = N_("Compare the run with a second race file");
// TRANSLATORS: what the button "Clear comparison" does, read out by a screen
// reader.
inline constexpr const char* kClearComparisonHint = N_("End the comparison and show the run alone");
// TRANSLATORS: the description of the box of map planes.
inline constexpr const char* kPlaneBoxHint = N_("The plane the route map is drawn in");

// TRANSLATORS: a message box's text: %1 is the path of a picture file that
// could not be made.
inline constexpr const char* kCantCreateFile = N_("Can't create file %1");
// TRANSLATORS: as above, when its folder is not writable.
inline constexpr const char* kCantCreateFileInFolder = N_("Can't create file %1 (its folder is not writable, and the new content goes to a temporary file there "
    "first)");
// TRANSLATORS: a message box's text: %1 is the path of a picture file that
// could not be written.
inline constexpr const char* kCantWriteFile = N_("Can't write file %1");

}  // namespace kolvari::run_view_text
