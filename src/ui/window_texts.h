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

// Each button carries a hint; hints are switched off for the window, so they
// never show (and are not translated).
inline constexpr const char* kOpenHint =
    "Open the DAT race file of Kolvari and show the times and statistics";
inline constexpr const char* kSaveHint = "Save the text from the window to the text file";
inline constexpr const char* kClearHint = "Clear the text window";
inline constexpr const char* kExitHint = "Quit the program without saving";
inline constexpr const char* kPicturesHint = "Show the speed graph and the route map of the last race file opened";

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
