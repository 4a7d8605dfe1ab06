#pragma once

#include <array>
#include <string>

#include "translation/text_mark.h"

namespace kolvari::window_text {

// The texts of the main window, shared by every binding. 8-bit text, in
// English; the windows show them through the translation.

// TRANSLATORS: the title of the program's message boxes.
inline constexpr const char* kApplicationTitle = N_("DAT files Analyzer for Kolvari");
inline constexpr const char* kCaption = "Kolvari DAT Analyzer by Brelmot";

// TRANSLATORS: a button of the main window (129 pixels wide): opens a race
// file. The help texts name it too.
inline constexpr const char* kOpenButton = N_("Open file...");
// TRANSLATORS: a button of the main window: saves the report as a text file.
inline constexpr const char* kSaveButton = N_("Save...");
// TRANSLATORS: a button of the main window: empties the report box (a verb).
inline constexpr const char* kClearButton = N_("Clear");
// TRANSLATORS: a button of the main window: quits the program.
inline constexpr const char* kExitButton = N_("Exit");
// TRANSLATORS: a button of the main window: opens the run view with the
// pictures of the race.
inline constexpr const char* kPicturesButton = N_("Pictures...");

// Each button carries a hint: never shown as a tooltip (hints are off for
// the window), it is the button's description to assistive technology.
// TRANSLATORS: what the button "Open file..." does, read out by a screen
// reader.
inline constexpr const char* kOpenHint =
    N_("Open the DAT race file of Kolvari and show the times and statistics");
// TRANSLATORS: what the button "Save..." does, read out by a screen reader.
inline constexpr const char* kSaveHint = N_("Save the text from the window to the text file");
// TRANSLATORS: what the button "Clear" does, read out by a screen reader.
inline constexpr const char* kClearHint = N_("Clear the text window");
// TRANSLATORS: what the button "Exit" does, read out by a screen reader.
inline constexpr const char* kExitHint = N_("Quit the program without saving");
// TRANSLATORS: what the button "Pictures..." does, read out by a screen
// reader.
inline constexpr const char* kPicturesHint = N_("Show the speed graph and the route map of the last race file opened");

// The two boxes' names and descriptions to assistive technology.
// TRANSLATORS: the name of the box with the help text, read out by a screen
// reader.
inline constexpr const char* kHelpBoxName = N_("Help");
// TRANSLATORS: the name of the box with the race's report.
inline constexpr const char* kResultBoxName = N_("Report");
// TRANSLATORS: the description of the report box, read out by a screen
// reader.
inline constexpr const char* kResultBoxDescription =
    N_("The report of the race file opened, and what the last command did");
// TRANSLATORS: the description of the status line under the report box,
// which repeats what the last command did; read out by a screen reader.
inline constexpr const char* kStatusLineDescription = N_("What the last command did");

// The open dialog's title; the save dialog keeps the system's default one.
// TRANSLATORS: the title of the dialog that opens a race file.
inline constexpr const char* kOpenDialogTitle = N_("Choose a file for getting times");

// TRANSLATORS: a message box's text when an error has no description.
inline constexpr const char* kUnexpectedError = N_("Unexpected error");

struct FileFilter {
    const char* description;
    const char* pattern;   // "*.*" stands for every file
};

inline constexpr std::array<FileFilter, 3> kOpenDialogFilters = {{
    // TRANSLATORS: the file types in the file dialogs, shown as "Input data
    // files (*.dat)": race files (.dat), reports (.txt) and every file.
    {N_("Input data files"), "*.dat"},
    {N_("Output (text) files"), "*.txt"},
    {N_("All Files"), "*.*"},
}};
inline constexpr std::array<FileFilter, 3> kSaveDialogFilters = {{
    {N_("Output (text) files"), "*.txt"},
    {N_("Input data files"), "*.dat"},
    {N_("All Files"), "*.*"},
}};

// The address of the download page that ends the second help line, set by
// the build (KOLVARI_DOWNLOAD_URL).
std::string DownloadAddress();

// The help box's text, in English: two lines split at the line break.
// TRANSLATORS: the help above the report box, two lines split at the line
// break (keep one line break; each line fits about 80 letters). %1 is the
// address of the download page.
inline constexpr const char* kHelpText = N_("Open any race dat file of the game (e.g. Guide.dat or Replay_0.dat) to see and\n"
    "save the race statistics. More downloads: %1");

// The two lines of the help box for the help text `text` (kHelpText or its
// translation, its %1 not yet filled in); each begins with a blank and the
// first also ends with one.
std::array<std::string, 2> HelpLines(const std::string& text = kHelpText);

}  // namespace kolvari::window_text
