#pragma once

#include <array>
#include <string>

namespace kolvari::window_text {

// The texts of the main window, shared by every binding. 8-bit text.

inline constexpr const char* kApplicationTitle = "DAT files Analyzer for Kolvari";
inline constexpr const char* kCaption = "Kolvari DAT Analyzer by Brelmot";

inline constexpr const char* kOpenButton = "Open file...";
inline constexpr const char* kSaveButton = "Save...";
inline constexpr const char* kClearButton = "Clear";
inline constexpr const char* kExitButton = "Exit";
inline constexpr const char* kPicturesButton = "Pictures...";

// Each button carries a hint; hints are switched off for the window, so they
// never show.
inline constexpr const char* kOpenHint =
    "Open the DAT race file of Kolvari and show the times and statistics";
inline constexpr const char* kSaveHint = "Save the text from the window to the text file";
inline constexpr const char* kClearHint = "Clear the text window";
inline constexpr const char* kExitHint = "Quit the program without saving";
inline constexpr const char* kPicturesHint = "Show the speed graph and the route map of the last race file opened";

// The open dialog's title; the save dialog keeps the system's default one.
inline constexpr const char* kOpenDialogTitle = "Choose a file for getting times";

struct FileFilter {
    const char* description;
    const char* pattern;   // "*.*" stands for every file
};

inline constexpr std::array<FileFilter, 3> kOpenDialogFilters = {{
    {"Input data files", "*.dat"},
    {"Output (text) files", "*.txt"},
    {"All Files", "*.*"},
}};
inline constexpr std::array<FileFilter, 3> kSaveDialogFilters = {{
    {"Output (text) files", "*.txt"},
    {"Input data files", "*.dat"},
    {"All Files", "*.*"},
}};

// The address of the download page that ends the second help line, set by
// the build (KOLVARI_DOWNLOAD_URL).
std::string DownloadAddress();

// The two lines of the help box; each begins with a blank and the first also
// ends with one.
std::array<std::string, 2> HelpLines();

}  // namespace kolvari::window_text
