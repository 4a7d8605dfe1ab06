/*
 * Checks the path from command-line words to the text shown before the window opens.
 * ParseStartUpOptions turns the words into an action, a file to open, a language, the leftover
 * arguments and an error text; StartUpMessageFor turns that result into an optional message with
 * an error flag and an exit status. The parse tests are tables of cases run through one set of
 * comparisons, while the message tests pass real parse results on, so they depend on both steps.
 * The spelling is given to both steps, because it decides which words count as options and how the
 * help writes them.
 */
#include "ui/start_up_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program_version.h"
#include "ui/start_up_message.h"
#include "ui/window_language.h"

namespace kolvari {
namespace {

using Words = std::vector<std::string>;
using Action = StartUpOptions::Action;

struct ParseCase {
    const char* what;
    Words arguments;
    Action action;
    // Empty when there is no file to open, which covers a missing --open as well as one whose
    // value is missing or "".
    std::optional<std::string> openPath;
    // What is left, in the given order, once options and their values are out: "A --open R.dat B"
    // leaves A and B as the first and second argument.
    Words positional;
};

// Uses only non-fatal checks, so one wrong field hides neither the other fields nor the cases
// after it. The language is not compared here; it has its own table further down.
void ExpectParsed(const ParseCase& c, OptionSpelling spelling) {
    SCOPED_TRACE(c.what);
    const StartUpOptions options = ParseStartUpOptions(c.arguments, spelling);
    EXPECT_EQ(options.action, c.action);
    EXPECT_EQ(options.openPath, c.openPath);
    EXPECT_EQ(options.positional, c.positional);
    // Ties the error text to the action: filled for UsageError, empty otherwise. A case where
    // --help comes before a second --open must therefore come back without an error text.
    EXPECT_EQ(options.error.empty(), c.action != Action::UsageError);
}

// Read the same way on every system.
TEST(ParseStartUpOptions, TakesTheOptionsOutBeforeNumberingTheArguments) {
    // Help, Version and UsageError compete for the one action, and the first reached stays.
    // Reading goes on after it: "A --help --open R.dat" still records R.dat. With two files the
    // first path is kept and the second only causes the error. In "--open -- --version" the -- is
    // used up as the path, so it does not end the options and --version still counts.
    const std::vector<ParseCase> cases = {
        {"no arguments", {}, Action::Window, std::nullopt, {}},
        {"arguments only", {"a.dat", "b.txt", "c"}, Action::Window, std::nullopt, {"a.dat", "b.txt", "c"}},
        {"--open first", {"--open", "R.dat", "A", "B"}, Action::Window, "R.dat", {"A", "B"}},
        {"--open between", {"A", "--open", "R.dat", "B"}, Action::Window, "R.dat", {"A", "B"}},
        {"--open last", {"A", "B", "--open", "R.dat"}, Action::Window, "R.dat", {"A", "B"}},
        {"--open=", {"--open=/races/my race.dat", "A"}, Action::Window, "/races/my race.dat", {"A"}},
        // A launcher's "--open %f" without a file: the window starts empty.
        {"--open without a value", {"A", "--open"}, Action::Window, std::nullopt, {"A"}},
        {"--open= without a value", {"--open=", "A"}, Action::Window, std::nullopt, {"A"}},
        // The word after --open is its value, whatever it looks like.
        {"a value like an option", {"--open", "--help", "A"}, Action::Window, "--help", {"A"}},
        {"a value of --", {"--open", "--", "--version"}, Action::Version, "--", {}},
        // Other words with dashes stay arguments.
        {"unknown options are arguments", {"-x", "--verbose", "-", "--open-file"}, Action::Window, std::nullopt,
         {"-x", "--verbose", "-", "--open-file"}},
        {"options are case-sensitive", {"--OPEN", "R.dat", "--Help"}, Action::Window, std::nullopt,
         {"--OPEN", "R.dat", "--Help"}},
        {"-- ends the options", {"--open", "R.dat", "--", "--open", "--help"}, Action::Window, "R.dat",
         {"--open", "--help"}},
        {"a second -- is an argument", {"--", "--", "A"}, Action::Window, std::nullopt, {"--", "A"}},
        {"--help", {"A", "--help", "--open", "R.dat"}, Action::Help, "R.dat", {"A"}},
        {"--version", {"--version"}, Action::Version, std::nullopt, {}},
        {"the first of help and version wins", {"--version", "--help"}, Action::Version, std::nullopt, {}},
        {"two files to open", {"--open", "R.dat", "A", "--open=S.dat"}, Action::UsageError, "R.dat", {"A"}},
        {"help before an error wins", {"--help", "--open", "R", "--open", "S"}, Action::Help, "R", {}},
        {"an error before help wins", {"--open", "R", "--open", "S", "--help"}, Action::UsageError, "R", {}},
    };
    // A case belongs in this table only if both spellings agree on it; words such as /open and /?
    // need the separate tables of the next test.
    for (const ParseCase& c : cases) {
        ExpectParsed(c, OptionSpelling::Posix);
        ExpectParsed(c, OptionSpelling::Windows);
    }
}

// The slash forms match whole words only, so /opens stays an argument. /open ignores case, unlike
// --open, and shares its limit of one file: "/open R.dat --open S.dat" keeps R.dat and is a usage
// error.
TEST(ParseStartUpOptions, SlashSwitchesOnlyOnWindows) {
    const std::vector<ParseCase> windows = {
        {"/open", {"/open", "C:\\Races\\R.dat", "A", "B"}, Action::Window, "C:\\Races\\R.dat", {"A", "B"}},
        {"/open in any case", {"A", "/OPEN", "R.dat"}, Action::Window, "R.dat", {"A"}},
        {"/open without a value", {"/Open"}, Action::Window, std::nullopt, {}},
        {"/open and --open", {"/open", "R.dat", "--open", "S.dat"}, Action::UsageError, "R.dat", {}},
        {"/?", {"A", "/?"}, Action::Help, std::nullopt, {"A"}},
        {"other slash words are arguments", {"/opens", "/h", "/version"}, Action::Window, std::nullopt,
         {"/opens", "/h", "/version"}},
    };
    for (const ParseCase& c : windows) {
        ExpectParsed(c, OptionSpelling::Windows);
    }
    // Elsewhere these are paths.
    const std::vector<ParseCase> posix = {
        {"/open is a path", {"/open", "R.dat"}, Action::Window, std::nullopt, {"/open", "R.dat"}},
        {"/? is a path", {"/?"}, Action::Window, std::nullopt, {"/?"}},
    };
    for (const ParseCase& c : posix) {
        ExpectParsed(c, OptionSpelling::Posix);
    }
}

TEST(StartUpMessageFor, NothingWhenTheWindowOpens) {
    // The parse call leaves the spelling to its default, which cannot change the outcome because
    // --open is read alike under both.
    EXPECT_FALSE(StartUpMessageFor(ParseStartUpOptions({"--open", "R.dat", "A"}), OptionSpelling::Posix));
}

TEST(StartUpMessageFor, HelpNamesTheOptionsAsTheSystemWritesThem) {
    const std::optional<StartUpMessage> posix =
        StartUpMessageFor(ParseStartUpOptions({"--help"}, OptionSpelling::Posix), OptionSpelling::Posix);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(posix);
    EXPECT_FALSE(posix->isError);
    EXPECT_EQ(posix->exitStatus, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check: 0 when the text begins this way, npos otherwise.
    EXPECT_EQ(posix->text.rfind("Usage: kolvari-dat-analyzer [--open RACE.dat] [NAME.dat [REPORT.txt]]\n", 0), 0u);
    EXPECT_EQ(posix->text.find("/open"), std::string::npos);
    EXPECT_NE(posix->text.find("Without a file name after it, the window starts empty."), std::string::npos);

    const std::optional<StartUpMessage> windows =
        StartUpMessageFor(ParseStartUpOptions({"/?"}, OptionSpelling::Windows), OptionSpelling::Windows);
    ASSERT_TRUE(windows);
    EXPECT_EQ(windows->text.rfind("Usage: kolvari-dat-analyzer [/open RACE.dat] [NAME.dat [REPORT.txt]]\n", 0), 0u);
    // The line feeds at both ends pin the match to a whole line, with the slash form first.
    EXPECT_NE(windows->text.find("\n/open RACE.dat, --open RACE.dat\n"), std::string::npos);
    EXPECT_NE(windows->text.find("\n/?, --help, --version\n"), std::string::npos);
    // The text has bare line feeds under the Windows spelling too, so code that shows it must not
    // count on carriage returns.
    for (const StartUpMessage& message : {*posix, *windows}) {
        EXPECT_EQ(message.text.back(), '\n');
        EXPECT_EQ(message.text.find("\r"), std::string::npos);
    }
}

TEST(StartUpMessageFor, VersionIsTheProjectVersion) {
    const std::optional<StartUpMessage> version = StartUpMessageFor(ParseStartUpOptions({"--version"}));
    ASSERT_TRUE(version);
    // The number comes from kProgramVersion, so a new version needs no change here; the words
    // around it and the final line feed are fixed.
    EXPECT_EQ(version->text, std::string("kolvari-dat-analyzer (Kolvari DAT Analyzer) ") + kProgramVersion + "\n");
    EXPECT_EQ(ProgramVersion(), kProgramVersion);
    EXPECT_FALSE(version->isError);
    EXPECT_EQ(version->exitStatus, 0);
}

TEST(StartUpMessageFor, UsageErrorSaysWhatIsWrongAndWhereHelpIs) {
    const Words twoFiles = {"--open", "R.dat", "--open", "S.dat"};
    const std::optional<StartUpMessage> posix =
        StartUpMessageFor(ParseStartUpOptions(twoFiles, OptionSpelling::Posix), OptionSpelling::Posix);
    ASSERT_TRUE(posix);
    EXPECT_TRUE(posix->isError);
    // Usage errors end with status 2, where help and version end with 0.
    EXPECT_EQ(posix->exitStatus, 2);
    // Compared as a whole, so the order is fixed too: what is wrong, the usage line, then where to
    // find help.
    EXPECT_EQ(posix->text,
              "kolvari-dat-analyzer: only one race file can be opened at start\n"
              "Usage: kolvari-dat-analyzer [--open RACE.dat] [NAME.dat [REPORT.txt]]\n"
              "Try 'kolvari-dat-analyzer --help' for more information.\n");
    const std::optional<StartUpMessage> windows =
        StartUpMessageFor(ParseStartUpOptions(twoFiles, OptionSpelling::Windows), OptionSpelling::Windows);
    ASSERT_TRUE(windows);
    EXPECT_NE(windows->text.find("Try 'kolvari-dat-analyzer /?' for more information.\n"), std::string::npos);
}

// --lang takes a shipped language or English; anything else is a usage
// error that names the codes.
TEST(ParseStartUpOptions, TakesALanguageItKnows) {
    struct Case {
        Words arguments;
        OptionSpelling spelling;
        Action action;
        // Empty when no --lang was read, and also when its value was refused.
        std::optional<std::string> language;
        Words positional;
    };
    // An accepted code is kept as typed: DE-at comes back with its case and hyphen. --lang differs
    // from --open in two ways: a second one replaces the first instead of being an error, and a
    // missing or empty value is an error instead of being ignored.
    const Case cases[] = {
        {{"--lang", "de", "A"}, OptionSpelling::Posix, Action::Window, "de", {"A"}},
        {{"--lang=en"}, OptionSpelling::Posix, Action::Window, "en", {}},
        {{"--lang", "DE-at"}, OptionSpelling::Posix, Action::Window, "DE-at", {}},
        {{"--lang", "de", "--lang", "en"}, OptionSpelling::Posix, Action::Window, "en", {}},
        {{"/LANG", "de"}, OptionSpelling::Windows, Action::Window, "de", {}},
        {{"/lang", "de"}, OptionSpelling::Posix, Action::Window, std::nullopt, {"/lang", "de"}},
        {{"--", "--lang", "de"}, OptionSpelling::Posix, Action::Window, std::nullopt, {"--lang", "de"}},
        {{"--lang", "xx"}, OptionSpelling::Posix, Action::UsageError, std::nullopt, {}},
        {{"--lang="}, OptionSpelling::Posix, Action::UsageError, std::nullopt, {}},
        {{"A", "--lang"}, OptionSpelling::Posix, Action::UsageError, std::nullopt, {"A"}},
    };
    for (const Case& c : cases) {
        // These cases have no name, so the printed arguments tell which one failed.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const StartUpOptions options = ParseStartUpOptions(c.arguments, c.spelling);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.language, c.language);
        EXPECT_EQ(options.positional, c.positional);
    }
    // The list is asked for, not written out, so shipping another language does not break this
    // check.
    EXPECT_EQ(ParseStartUpOptions({"--lang", "xx"}).error, "unknown language 'xx' (the languages are en, " +
                                                              ShippedLanguageList() + ")");
    EXPECT_EQ(ParseStartUpOptions({"--lang"}).error, "--lang needs a language code");
}

}  // namespace
}  // namespace kolvari
