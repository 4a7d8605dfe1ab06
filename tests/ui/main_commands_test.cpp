/*
 * These tests drive the main window's commands with faked toolkit services: a click or a direct
 * call runs a command to its end, with scripted answers standing in for the dialogs. A test fills
 * the answer queues, clicks, then compares the text box, the dialog names, the status line and the
 * error box with what it expects. Expected reports are not spelled out; they come from running the
 * loader and the report directly on the same files in the same order. Answers are used up from the
 * front, so the scripts must match the order of the clicks. A dialog shown without an answer
 * throws, and the message ends up in the error box, so a check that no errors were recorded also
 * catches unwanted dialogs.
 */
#include "ui/main_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/load_race.h"
#include "platform/whole_file.h"
#include "fake_window.h"
#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"
#include "report/report_race.h"
#include "support/collecting_result_list.h"
#include "support/race_lines.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

using testing::CollectingResultList;
using testing::CommandsHarness;
using testing::DialogAnswer;
using testing::ReadBytes;
using testing::TempFolder;

using Lines = std::vector<std::string>;

Lines Concat(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// What the analysis and the report make of a sequence of race files read one
// after the other into one summary: the result list after the last load and
// its report, and the summary.
struct Expected {
    RaceSummary summary;
    Lines lines;
};

// One summary goes through all the loads without a reset, so the order of the paths matters: a
// file that fails to load still leaves its mark on the report that follows. Pass the same files in
// the same order as the window under test opened them.
Expected LoadedAndReported(const std::vector<std::string>& paths) {
    Expected expected;
    CollectingResultList list;
    for (const std::string& path : paths) {
        LoadRace(path, expected.summary, list);
    }
    ReportRace(expected.summary, "", list);
    expected.lines = list.lines;
    return expected;
}

// Lets two summaries be compared by the text they produce, so a difference in a field that the
// report does not print goes unnoticed.
Lines ReportOf(const RaceSummary& summary) {
    CollectingResultList list;
    ReportRace(summary, "", list);
    return list.lines;
}

// Gives the bytes of the report file itself; the lines sent to the list are dropped. The file
// stays at the path given, so use a path that the window under test does not write to.
std::string ReportFileOf(const RaceSummary& summary, const std::string& path) {
    CollectingResultList list;
    ReportRace(summary, path, list);
    return ReadBytes(path);
}

// Each test gets a fresh fixture from GoogleTest, and with it its own folder and its own copy of
// the synthetic ride, so files written by one test are not seen by the next.
class MainCommandsTest : public ::testing::Test {
protected:
    MainCommandsTest() { testing::MakeSyntheticRide({}).WriteTo(ride_); }

    void Click(CommandsHarness& window, Button button) { window.commands.ButtonClick(button); }

    // Must stay declared before the ride's path, which is built from it: members are initialised
    // in the order of declaration. The constructor's body then writes the ride when both are
    // ready.
    TempFolder temp_;
    const std::string ride_ = temp_.File("Replay_0.dat");
};

TEST_F(MainCommandsTest, OpenWithoutArgumentsStartsEmptyAndShowsTheReport) {
    CommandsHarness window;
    window.dialogs.openAnswers = {DialogAnswer::Choose(ride_)};
    Click(window, Button::Open);

    EXPECT_EQ(window.dialogs.openShownWith, Lines({""}));
    const Expected expected = LoadedAndReported({ride_});
    EXPECT_EQ(window.view.Rows(), expected.lines);
    EXPECT_EQ(window.commands.Summary().RacerName, expected.summary.RacerName);
    EXPECT_EQ(window.commands.Summary().FinishTick, expected.summary.FinishTick);
    EXPECT_EQ(window.commands.OpenDialogFileName(), ride_);
    EXPECT_TRUE(window.errors.messages.empty());
}

// A file chosen earlier does not become the starting name of the next dialog while argument 1 is
// given: all three dialogs start from first.dat, although two other files were confirmed in
// between.
TEST_F(MainCommandsTest, EveryOpenStartsFromArgumentOne) {
    const std::string other = temp_.File("other.dat");
    testing::MakeSyntheticRide({}).WriteTo(other);
    CommandsHarness window({"first.dat"});
    window.dialogs.openAnswers = {DialogAnswer::Choose(ride_), DialogAnswer::Choose(other),
                                  DialogAnswer::Cancel()};
    Click(window, Button::Open);
    Click(window, Button::Open);
    // Taken before the third click, so that the comparison after the cancel shows that the cancel
    // itself left the box alone.
    const Lines shownAfterSecondOpen = window.view.Rows();
    Click(window, Button::Open);

    EXPECT_EQ(window.dialogs.openShownWith, Lines({"first.dat", "first.dat", "first.dat"}));
    // Two opens leave one report, of the file opened last; a cancel changes nothing
    // but the dialog's name, which keeps argument 1.
    EXPECT_EQ(shownAfterSecondOpen, LoadedAndReported({ride_, other}).lines);
    EXPECT_EQ(window.view.Rows(), shownAfterSecondOpen);
    EXPECT_EQ(window.commands.OpenDialogFileName(), "first.dat");
}

// Without an argument 1 the name of the last confirmed file survives a cancel; with one, as in the
// test before, the cancelled dialog leaves the argument as the name.
TEST_F(MainCommandsTest, CancelledOpenChangesNothing) {
    CommandsHarness window;
    window.dialogs.openAnswers = {DialogAnswer::Choose(ride_), DialogAnswer::Cancel(),
                                  DialogAnswer::Choose("")};
    Click(window, Button::Open);
    // Typed text marks the box: it is in no report, so if a cancelled Open cleared or rewrote the
    // box, the mark would be lost.
    window.view.Type("typed");
    const std::string before = window.view.text;
    Click(window, Button::Open);
    Click(window, Button::Open);   // a dialog confirming no path counts as a cancel

    EXPECT_EQ(window.view.text, before);
    EXPECT_EQ(window.commands.OpenDialogFileName(), ride_);
    EXPECT_TRUE(window.errors.messages.empty());
}

struct SaveProposalCase {
    const char* what;
    Lines arguments;
    std::vector<DialogAnswer> opens;   // Opens before the Save
    std::string proposed;
};

// The proposal is the open dialog's current name with everything from its last dot replaced by
// .txt, unless argument 2 gives a name. The dot is searched in the whole path, so
// "/my.games/Replay_0" becomes "/my.txt". Argument 1 counts only once an Open has put it into the
// dialog, which is why it gives ".txt" before any Open and "/a/first.txt" even after a cancelled
// one. Paths such as "/runs/run.old.dat" are never created here: the name comes from the choice,
// not from a successful load.
TEST_F(MainCommandsTest, SaveProposesTheRaceFileNameOrArgumentTwo) {
    // The folder alone takes 302 characters, a slash at each end of 300 letters, so the full path
    // of race.dat has 310. A name cut at 255 would lose its file name and its extension.
    const std::string longFolder = std::string("/").append(300, 'f').append("/");
    const std::vector<SaveProposalCase> cases = {
        {"nothing read yet", {}, {}, ".txt"},
        {"after an open", {}, {DialogAnswer::Choose(ride_)}, temp_.File("Replay_0.txt")},
        {"only the last dot", {}, {DialogAnswer::Choose("/runs/run.old.dat")}, "/runs/run.old.txt"},
        {"a dot in a folder only", {}, {DialogAnswer::Choose("/my.games/Replay_0")}, "/my.txt"},
        {"argument 1 before any open", {"/a/first.dat"}, {}, ".txt"},
        {"argument 1 after a cancelled open", {"/a/first.dat"}, {DialogAnswer::Cancel()}, "/a/first.txt"},
        {"argument 1, another file chosen", {"/a/first.dat"}, {DialogAnswer::Choose("/b/other.dat")},
         "/b/other.txt"},
        {"argument 2", {"/a/first.dat", "/out/report.txt"}, {DialogAnswer::Choose(ride_)},
         "/out/report.txt"},
        {"later arguments ignored", {"/a/first.dat", "/out/report.txt", "/x/third.txt"}, {},
         "/out/report.txt"},
        {"a name longer than 255 characters", {},
         {DialogAnswer::Choose(longFolder + "race.dat")}, longFolder + "race.txt"},
    };
    for (const SaveProposalCase& c : cases) {
        SCOPED_TRACE(c.what);
        CommandsHarness window(c.arguments);
        window.dialogs.openAnswers.assign(c.opens.begin(), c.opens.end());
        // One click for each scripted answer: an extra click would show a dialog without an answer
        // and leave an error in the error box.
        for (std::size_t i = 0; i < c.opens.size(); ++i) {
            Click(window, Button::Open);
        }
        const std::string shown = window.view.text;
        // Save is cancelled twice to show that a cancel neither changes the next proposal nor adds
        // a line to the box.
        window.dialogs.saveAnswers = {DialogAnswer::Cancel(), DialogAnswer::Cancel()};
        Click(window, Button::Save);
        Click(window, Button::Save);

        EXPECT_EQ(window.dialogs.saveShownWith, Lines({c.proposed, c.proposed}));
        EXPECT_EQ(window.commands.SaveDialogFileName(), c.proposed);
        EXPECT_EQ(window.view.text, shown);
        EXPECT_TRUE(window.errors.messages.empty());
    }
}

// Clear empties only the box. The summary and the open dialog's name outlive it, so the Save that
// follows still proposes the ride's name and writes the whole report.
TEST_F(MainCommandsTest, ClearThenSaveWritesTheFullReportAndAddsOnlyItsLine) {
    CommandsHarness window;
    const std::string report = temp_.File("chosen");   // no extension added
    window.dialogs.openAnswers = {DialogAnswer::Choose(ride_)};
    window.dialogs.saveAnswers = {DialogAnswer::Choose(report)};
    Click(window, Button::Open);
    Click(window, Button::Clear);
    EXPECT_EQ(window.view.text, "");
    Click(window, Button::Save);

    EXPECT_EQ(window.dialogs.saveShownWith, Lines({temp_.File("Replay_0.txt")}));
    EXPECT_EQ(window.view.Rows(), Lines({kTimesSaved}));
    const Expected expected = LoadedAndReported({ride_});
    // The reference is written to another path, so equal bytes also show that the report does not
    // contain the name of its own file.
    EXPECT_EQ(ReadBytes(report), ReportFileOf(expected.summary, temp_.File("expected.txt")));
    EXPECT_EQ(window.commands.SaveDialogFileName(), report);
}

TEST_F(MainCommandsTest, TypedTextStaysUntilTheNextConfirmedOpenOrClear) {
    CommandsHarness window;
    const std::string report = temp_.File("report.txt");
    window.dialogs.openAnswers = {DialogAnswer::Choose(ride_), DialogAnswer::Cancel(),
                                  DialogAnswer::Choose(ride_)};
    window.dialogs.saveAnswers = {DialogAnswer::Choose(report)};
    const Lines reportLines = LoadedAndReported({ride_}).lines;

    Click(window, Button::Open);
    window.view.Type("my note");
    Click(window, Button::Open);   // cancelled
    Click(window, Button::Save);
    // The note was typed without a line break, yet the saved line stands on a row of its own: the
    // box has to end an unfinished row before it adds a line.
    EXPECT_EQ(window.view.Rows(), Concat(Concat(reportLines, {"my note"}), {kTimesSaved}));
    // The file is made from the summary and not from the text in the box, so notes typed by the
    // user do not reach it.
    EXPECT_EQ(ReadBytes(report).find("my note"), std::string::npos);

    Click(window, Button::Open);
    // The ride is read a second time into the summary it filled before, and the result must equal
    // that of a single load, without the note.
    EXPECT_EQ(window.view.Rows(), reportLines);

    window.view.Type("another");
    Click(window, Button::Clear);
    EXPECT_EQ(window.view.text, "");
}

// Counts the status line's announcements.
struct StatusCounter final : StatusListener {
    void StatusChanged() override { ++changes; }
    int changes = 0;
};

// One click and what must hold after it. The number of announcements is a running total, so a step
// that announces nothing repeats the number of the step before.
struct StatusStep {
    const char* what;
    Button button;
    std::string status;   // the status line after the step
    int announced;        // announcements so far
};

// Announcements follow the commands, not changes of the text: a second successful save is
// announced although the line reads the same, while cancelled dialogs and a Clear of an already
// empty status line are silent.
TEST_F(MainCommandsTest, StatusLineRepeatsTheLineEachCommandAddsAndIsAnnouncedEachTime) {
    CommandsHarness window;
    StatusCounter counter;
    window.commands.SetStatusListener(&counter);
    const std::string missing = temp_.File("missing.dat");
    // The folder is never created, so the dialog can return this path but the report file cannot
    // be created there.
    const std::string noFolder = temp_.File("no folder") + "/report.txt";
    window.dialogs.openAnswers = {DialogAnswer::Choose(missing), DialogAnswer::Choose(ride_),
                                  DialogAnswer::Cancel(), DialogAnswer::Choose(missing)};
    window.dialogs.saveAnswers = {DialogAnswer::Choose(temp_.File("a.txt")), DialogAnswer::Choose(temp_.File("b.txt")),
                                  DialogAnswer::Choose(noFolder), DialogAnswer::Cancel()};
    // The steps share one window and build on each other. The four Opens and four Saves also use
    // up the scripted answers in order, so moving, adding or removing a step means changing those
    // scripts too.
    const std::vector<StatusStep> steps = {
        {"failed load", Button::Open, kCannotOpenInputFile, 1},
        {"good load clears it", Button::Open, "", 2},
        {"saved", Button::Save, "Times Saved", 3},
        {"saved again, said again", Button::Save, "Times Saved", 4},
        {"cancelled open keeps it", Button::Open, "Times Saved", 4},
        {"save that cannot create its file", Button::Save, std::string(kCantCreateFile) + noFolder, 5},
        {"cancelled save keeps it", Button::Save, std::string(kCantCreateFile) + noFolder, 5},
        {"clear empties it", Button::Clear, "", 6},
        {"clear again is silent", Button::Clear, "", 6},
        {"failed load after clear", Button::Open, kCannotOpenInputFile, 7},
    };
    int announcedBefore = 0;
    for (const StatusStep& step : steps) {
        SCOPED_TRACE(step.what);
        Click(window, step.button);
        // Tells whether this very step announced something. For the cancelled open the total stays
        // at 4, so the row check below is skipped: no new line was added to the box. A good load
        // does announce, but with an empty status there is no line to look for.
        const bool said = step.announced > announcedBefore;
        announcedBefore = step.announced;
        EXPECT_EQ(window.commands.StatusText(), step.status);
        EXPECT_EQ(counter.changes, step.announced);
        // The box keeps its own lines: the status line only repeats one (a
        // failure stands before the report, a save's line after it; the
        // carriage return of "Times Saved" ends its row there).
        if (said && !step.status.empty()) {
            const Lines rows = window.view.Rows();
            const std::string& repeated = step.button == Button::Save ? rows.back() : rows.front();
            // When the row holds no carriage return, find gives npos and substr keeps the whole
            // row, so the same check serves the failure lines as well.
            EXPECT_EQ(repeated.substr(0, repeated.find('\r')), step.status);
        }
    }
    EXPECT_TRUE(window.errors.messages.empty());
}

TEST_F(MainCommandsTest, StatusLineKeepsItsTextWhenACommandStopsOnAnError) {
    CommandsHarness window;
    window.dialogs.openAnswers = {DialogAnswer::Choose(temp_.File("missing.dat"))};
    Click(window, Button::Open);
    // Stops the test here if the status line was not set, since the later check that it is kept
    // would then prove nothing.
    ASSERT_EQ(window.commands.StatusText(), kCannotOpenInputFile);
    // A failing save dialog leaves the status line as it was.
    window.dialogs.saveAnswers = {DialogAnswer::Fail("Dialog failed")};
    Click(window, Button::Save);
    EXPECT_EQ(window.commands.StatusText(), kCannotOpenInputFile);
    EXPECT_EQ(window.errors.messages, Lines({"Dialog failed."}));
}

struct FailedLoadCase {
    const char* what;
    std::string path;
    std::string failureLine;
};

// The good ride is opened first in every case so that the summary holds values that a failed load
// could wrongly reset. The three files fail at different points: before opening, with nothing to
// read, and part of the way through.
TEST_F(MainCommandsTest, FailedLoadIsFollowedByTheReportOfTheSummaryAsLeft) {
    const std::string empty = temp_.File("empty.dat");
    testing::RaceFileBuilder().CutTo(0).WriteTo(empty);
    const std::string cut = temp_.File("cut.dat");
    testing::RaceFileBuilder().Recording(9000).Name("SHORT").CutTo(27).WriteTo(cut);
    const std::vector<FailedLoadCase> cases = {
        {"missing file", temp_.File("missing.dat"), kCannotOpenInputFile},
        {"empty file", empty, kInputFileIsEmpty},
        {"file cut in its name", cut, kWrongFile},
    };
    for (const FailedLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        CommandsHarness window;
        window.dialogs.openAnswers = {DialogAnswer::Choose(ride_), DialogAnswer::Choose(c.path)};
        Click(window, Button::Open);
        Click(window, Button::Open);

        // The summary of the good ride is not reset: the failed load only
        // overwrote what it read before failing.
        const Expected expected = LoadedAndReported({ride_, c.path});
        // Checks the reference before it is used: if the file did not fail in the intended way,
        // the window and the reference could still agree and the case would test nothing.
        ASSERT_EQ(expected.lines.front(), c.failureLine);
        EXPECT_EQ(window.view.Rows(), expected.lines);
        EXPECT_EQ(ReportOf(window.commands.Summary()), ReportOf(expected.summary));
    }
}

// An exception from a dialog ends only the command that showed it. The typed text is still there
// after the failed Open because the box is not emptied before a file has been confirmed.
TEST_F(MainCommandsTest, ErrorLeavingACommandGoesToTheErrorBoxAndTheProgramGoesOn) {
    CommandsHarness window;
    window.dialogs.openAnswers = {DialogAnswer::Fail("Dialog failed"), DialogAnswer::Choose(ride_)};
    window.dialogs.saveAnswers = {DialogAnswer::Fail("Out of memory.")};
    window.view.Type("typed");
    Click(window, Button::Open);
    EXPECT_EQ(window.view.text, "typed");
    Click(window, Button::Save);
    // The first message gains a full stop and the second, which already ends in one, stays as it
    // is.
    EXPECT_EQ(window.errors.messages, Lines({"Dialog failed.", "Out of memory."}));

    // The same window is used again after two errors, and this Open must load and report as if
    // they had not happened.
    Click(window, Button::Open);
    EXPECT_EQ(window.view.Rows(), LoadedAndReported({ride_}).lines);
    EXPECT_EQ(window.errors.messages.size(), 2u);
}

struct MessageCase {
    std::string message;
    std::string shown;
};

// Only the last character decides, by comparing its code with that of the dot, 46. So '?' (63) and
// '/' (47) get a full stop added, while '-' (45), ',' (44) and ')' (41) do not. The byte E4 is 228
// and must be compared as unsigned: as a signed char it would be -28 and fall below the dot.
TEST(ErrorBoxMessage, AddsAFullStopAfterCharactersAboveTheDot) {
    const std::vector<MessageCase> cases = {
        {"Range check error", "Range check error."},
        {"Done.", "Done."},
        {"Why?", "Why?."},          // '?' lies above '.'
        {"path/", "path/."},        // '/' is the next code after '.'
        {"a-", "a-"},               // '-' lies below '.'
        {"list,", "list,"},
        {"(C)", "(C)"},
        {"Fehler \xE4", "Fehler \xE4."},   // a byte above 127 counts as above '.'
        {"", ""},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ErrorBoxMessage(c.message), c.shown);
    }
}

// Text that was never saved brings up no question and no dialog; the window is closed exactly
// once. Both arguments are given to show that they start nothing on this path either.
TEST_F(MainCommandsTest, ExitClosesTheWindowAndNothingElse) {
    CommandsHarness window({"first.dat", "out.txt"});
    window.view.Type("unsaved");
    Click(window, Button::Exit);
    EXPECT_EQ(window.window.closed, 1);
    EXPECT_EQ(window.view.text, "unsaved");
    EXPECT_TRUE(window.dialogs.openShownWith.empty());
    EXPECT_TRUE(window.dialogs.saveShownWith.empty());
}

// A dropped file replaces the open dialog's name for the Save proposal, but the next Open still
// goes back to argument 1, just as after a file chosen in the dialog.
TEST_F(MainCommandsTest, DroppedFileOpensWithoutTheDialogAndBecomesTheOpenName) {
    CommandsHarness window({"first.dat"});
    window.view.Type("typed");
    window.commands.OpenFile(ride_);

    EXPECT_TRUE(window.dialogs.openShownWith.empty());
    EXPECT_EQ(window.view.Rows(), LoadedAndReported({ride_}).lines);
    EXPECT_EQ(window.commands.OpenDialogFileName(), ride_);

    window.dialogs.saveAnswers = {DialogAnswer::Cancel()};
    window.dialogs.openAnswers = {DialogAnswer::Cancel()};
    // Save has to come before Open here. Open puts first.dat back as the dialog's name even when
    // cancelled, and a Save after it would propose first.txt instead of the ride's name.
    Click(window, Button::Save);
    Click(window, Button::Open);
    EXPECT_EQ(window.dialogs.saveShownWith, Lines({temp_.File("Replay_0.txt")}));
    EXPECT_EQ(window.dialogs.openShownWith, Lines({"first.dat"}));
}

// Used by both start-up tests below. The two names are seen by clicking Save first and then Open,
// and they are correct only in that order.
struct StartUpCase {
    const char* what;
    Lines arguments;
    std::string openName;   // the open dialog's file name at the next Open
    std::string saveName;   // the save dialog's file name at the next Save
};

// An --open with no file after it is still taken out of the arguments: the save name is then
// ".txt", whereas left in place it would have counted as argument 2. Other words that begin with
// dashes stay ordinary arguments, so "--report.txt" does become the save name.
TEST_F(MainCommandsTest, StartUpWithoutOpenLeavesTheWindowAsBefore) {
    const std::vector<StartUpCase> cases = {
        {"no arguments", {}, "", ".txt"},
        {"two arguments", {"/a/first.dat", "/out/report.txt"}, "/a/first.dat", "/out/report.txt"},
        {"--open without a file", {"/a/first.dat", "--open"}, "/a/first.dat", ".txt"},
        {"arguments with dashes", {"-first.dat", "--report.txt"}, "-first.dat", "--report.txt"},
    };
    for (const StartUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        CommandsHarness window(c.arguments);
        window.commands.StartUp();
        EXPECT_EQ(window.view.text, "");
        // Starting up does not yet put argument 1 into the dialog; that happens at the first Open,
        // as the clicks below show.
        EXPECT_EQ(window.commands.OpenDialogFileName(), "");
        EXPECT_EQ(ReportOf(window.commands.Summary()), ReportOf(RaceSummary {}));

        window.dialogs.saveAnswers = {DialogAnswer::Cancel()};
        window.dialogs.openAnswers = {DialogAnswer::Cancel()};
        Click(window, Button::Save);
        Click(window, Button::Open);
        EXPECT_EQ(window.dialogs.saveShownWith, Lines({c.saveName}));
        EXPECT_EQ(window.dialogs.openShownWith, Lines({c.openName}));
        EXPECT_TRUE(window.errors.messages.empty());
    }
}

// With --open and its file removed, the remaining arguments are numbered from one. In the last
// case "/a/first.dat" is argument 1 and there is no argument 2, so the next Open starts from it
// while Save proposes a name taken from the opened ride.
TEST_F(MainCommandsTest, StartUpOpensTheFileGivenToOpenAsAConfirmedOpen) {
    const std::vector<StartUpCase> cases = {
        {"--open alone", {"--open", ride_}, ride_, temp_.File("Replay_0.txt")},
        {"--open=", {"--open=" + ride_}, ride_, temp_.File("Replay_0.txt")},
        // The options come out before the arguments are numbered.
        {"--open before two arguments", {"--open", ride_, "/a/first.dat", "/out/report.txt"}, "/a/first.dat",
         "/out/report.txt"},
        {"--open between the arguments", {"/a/first.dat", "--open", ride_}, "/a/first.dat",
         temp_.File("Replay_0.txt")},
    };
    for (const StartUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        CommandsHarness window(c.arguments);
        window.commands.StartUp();

        const Expected expected = LoadedAndReported({ride_});
        EXPECT_EQ(window.view.Rows(), expected.lines);
        EXPECT_EQ(ReportOf(window.commands.Summary()), ReportOf(expected.summary));
        EXPECT_EQ(window.commands.OpenDialogFileName(), ride_);
        EXPECT_TRUE(window.dialogs.openShownWith.empty());

        window.dialogs.saveAnswers = {DialogAnswer::Cancel()};
        window.dialogs.openAnswers = {DialogAnswer::Cancel()};
        Click(window, Button::Save);
        Click(window, Button::Open);
        EXPECT_EQ(window.dialogs.saveShownWith, Lines({c.saveName}));
        EXPECT_EQ(window.dialogs.openShownWith, Lines({c.openName}));
        // Compared again after both dialogs were cancelled, to show that the report from the start
        // is still in the box.
        EXPECT_EQ(window.view.Rows(), expected.lines);
        EXPECT_TRUE(window.errors.messages.empty());
        EXPECT_EQ(window.window.closed, 0);
    }
}

// A file that cannot be read at the start is reported in the text box like any other failed load.
// It does not reach the error box and does not close the window.
TEST_F(MainCommandsTest, StartUpWithAMissingFileShowsTheFailureAndTheWindowGoesOn) {
    const std::string missing = temp_.File("missing.dat");
    CommandsHarness window({"--open", missing});
    window.commands.StartUp();

    const Expected expected = LoadedAndReported({missing});
    ASSERT_EQ(expected.lines.front(), kCannotOpenInputFile);
    EXPECT_EQ(window.view.Rows(), expected.lines);
    // The name is kept although the load failed, and with no argument 1 to replace it, the next
    // dialog starts from it.
    EXPECT_EQ(window.commands.OpenDialogFileName(), missing);
    EXPECT_TRUE(window.errors.messages.empty());
    EXPECT_EQ(window.window.closed, 0);

    // The next Open starts from the missing file's name and reads afresh.
    window.dialogs.openAnswers = {DialogAnswer::Choose(ride_)};
    Click(window, Button::Open);
    EXPECT_EQ(window.dialogs.openShownWith, Lines({missing}));
    // The missing file is part of the reference too, because the window's summary has been through
    // that failed load before the ride is read.
    EXPECT_EQ(window.view.Rows(), LoadedAndReported({missing, ride_}).lines);
}

}  // namespace
}  // namespace kolvari
