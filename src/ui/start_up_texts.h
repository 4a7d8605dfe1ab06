#pragma once

#include "translation/text_mark.h"

namespace kolvari::start_up_text {

// The texts of the window's --help and of its usage errors, in English; the
// window shows them through the translation. Option names, RACE.dat,
// NAME.dat, REPORT.txt and CODE stay as they are.

// TRANSLATORS: the window's --help: %1 is the program's name, %2 the open
// option (--open, or /open on Windows). Keep RACE.dat, NAME.dat and
// REPORT.txt: the help below explains them.
inline constexpr const char* kUsage = N_("Usage: %1 [%2 RACE.dat] [NAME.dat [REPORT.txt]]");
inline constexpr const char* kAbout = N_("Shows the statistics of Kolvari race files (.dat) in a window.");
// TRANSLATORS: the meaning of --open RACE.dat, in two lines; "Open file..."
// is the main window's button.
inline constexpr const char* kOpenOption = N_("Shows the report of RACE.dat at start, as Open file... does.\n"
    "Without a file name after it, the window starts empty.");
inline constexpr const char* kOpenName = N_("The Open dialog's file name at every Open.");
inline constexpr const char* kSaveName = N_("The Save dialog's file name at every Save.");
// TRANSLATORS: the meaning of --lang CODE, in two lines; %1 lists the
// languages' codes, such as "de, es, fr".
inline constexpr const char* kLanguageOption = N_("Shows the window in the language CODE (%1; en is English)\n"
    "instead of the system's language.");
inline constexpr const char* kHelpOption = N_("Shows this help or the version, without the window.");
// TRANSLATORS: the meaning of "--" on the command line.
inline constexpr const char* kEndOfOptions = N_("Ends the options: what follows is NAME.dat and REPORT.txt.");
// TRANSLATORS: after a usage error: %1 is the program's name, %2 its help
// option (--help, or /? on Windows).
inline constexpr const char* kTryHelp = N_("Try '%1 %2' for more information.");

// Usage errors, after the program's name and a colon.
inline constexpr const char* kOnlyOneRace = N_("only one race file can be opened at start");
// TRANSLATORS: a usage error: %1 is the language code given, %2 lists the
// codes known, such as "de, es, fr".
inline constexpr const char* kUnknownLanguage = N_("unknown language '%1' (the languages are en, %2)");
// TRANSLATORS: a usage error: %1 is the option (--lang, or /lang on Windows).
inline constexpr const char* kLanguageMissing = N_("%1 needs a language code");

}  // namespace kolvari::start_up_text
