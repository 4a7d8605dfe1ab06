// The one place that chooses a call's mode and checks its options: which
// mode each command line gets, what is walked, and what is refused when.
#include "cli/mode_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "race_builder/synthetic_ride.h"
#include "support/temp_folder.h"

namespace kolvari::cli {
namespace {

using testing::TempFolder;

// Checks the table of modes and then ChooseMode, which turns parsed options into a mode with its
// race files or into an exit status with a message. The command lines and their expected outcomes
// stand in kCases. One test puts them through ParseOptions and ChooseMode against a folder with
// one race file, a folder of two and an empty one. The messages also show whether folders were
// walked before a call was refused.
TEST(ModeTable, EveryModeHasOneRow) {
    std::set<Mode> modes;
    for (const ModeEntry& entry : kModes) {
        // The insertion reports false when an earlier row already has this mode.
        EXPECT_TRUE(modes.insert(entry.mode).second) << entry.name;
        // Compares addresses, so the lookup has to return the table's own row and not an equal one
        // elsewhere.
        EXPECT_EQ(&FindMode(entry.mode), &entry);
        // A mode that takes its paths as given says how many and what otherwise.
        EXPECT_EQ(!entry.walksFolders, entry.pathsRule != nullptr) << entry.name;
    }
    // The loop above finds duplicates but not gaps; this one finds a mode that has no row.
    for (const Mode mode : {Mode::Report, Mode::Batch, Mode::Compare, Mode::LeaguePage}) {
        EXPECT_EQ(modes.count(mode), 1u);
    }
}

struct ChoiceCase {
    std::vector<std::string> arguments;  // "one.dat" a race file, "many" a folder of two, "empty" one of none
    // Compared only when exitStatus is -1. Rows that are refused carry Mode::Report just to fill
    // the field.
    Mode mode;
    int exitStatus;                      // -1: none, the mode runs
    const char* message;                 // on the error stream; "": nothing
};

// A row can run and still expect a message, as with csv and an empty folder. In rows that run,
// "empty" must be the last argument, because the test derives the expected foldersFailed from that
// position.
const ChoiceCase kCases[] = {
    {{"one.dat"}, Mode::Report, -1, ""},
    {{"-j3", "one.dat"}, Mode::Report, -1, ""},
    {{"--graph", "g.svg", "--map", "m.svg", "one.dat"}, Mode::Report, -1, ""},
    {{"--format", "csv", "one.dat"}, Mode::Batch, -1, ""},
    {{"one.dat", "one.dat"}, Mode::Batch, -1, ""},
    {{"many"}, Mode::Batch, -1, ""},
    {{"--format", "csv", "empty"}, Mode::Batch, -1, "no race files (*.dat) in this folder"},
    {{"empty"}, Mode::Batch, kExitFailure, "no race files (*.dat) in this folder"},
    {{"--format", "html", "one.dat"}, Mode::LeaguePage, -1, ""},
    {{"--format", "html", "-j2", "--pictures", "-o", "page.html", "many"}, Mode::LeaguePage, -1, ""},
    {{"--format", "html", "-o", "page.html", "many"}, Mode::LeaguePage, -1, ""},
    {{"--format", "html", "empty"}, Mode::LeaguePage, -1, "no race files (*.dat) in this folder"},
    // Two paths as given: neither is walked nor need exist.
    {{"--compare", "many", "nosuch.dat"}, Mode::Compare, -1, ""},
    {{"--compare", "--delta", "d.svg", "--graph", "g.svg", "a", "b"}, Mode::Compare, -1, ""},
    // Refused before the walk: no folder is named.
    {{"--compare", "a"}, Mode::Report, kExitUsage, "--compare takes two race files: the reference run and the run"},
    {{"--compare", "-j2", "a", "b"}, Mode::Report, kExitUsage, "--compare takes no --jobs"},
    {{"--compare", "--format", "html", "--pictures", "a", "b"}, Mode::Report, kExitUsage,
     "--compare writes report, csv or json, not html"},
    {{"--compare", "--pictures", "a", "b"}, Mode::Report, kExitUsage,
     "--pictures draws the runs of the league page: it needs --format html"},
    {{"--delta", "d.svg", "empty"}, Mode::Report, kExitUsage,
     "--delta draws the time delta of two runs: it needs --compare"},
    {{"--format", "html", "--delta", "d.svg", "--pictures", "empty"}, Mode::Report, kExitUsage,
     "--delta draws the time delta of two runs: it needs --compare"},
    {{"--pictures", "--format", "csv", "-o", "t.csv", "empty"}, Mode::Report, kExitUsage,
     "--pictures draws the runs of the league page: it needs --format html"},
    {{"--pictures", "--format", "html", "empty"}, Mode::Report, kExitUsage,
     "--pictures needs -o RESULTS.html: the pictures go into the folder RESULTS_files beside it"},
    // Refused after the walk, which settles whether one report is made.
    {{"--graph", "g.svg", "many"}, Mode::Report, kExitUsage, "--graph and --map draw one race file, with its report"},
    {{"--format", "json", "--map", "m.svg", "one.dat"}, Mode::Report, kExitUsage,
     "--graph and --map draw one race file, with its report"},
    {{"--format", "html", "--graph", "g.svg", "one.dat"}, Mode::Report, kExitUsage,
     "--graph and --map draw one race file, with its report"},
    {{"--format", "html", "--graph", "g.svg", "empty"}, Mode::Report, kExitFailure,
     "no race files (*.dat) in this folder"},
    {{"-o", "r.txt", "many"}, Mode::Report, kExitUsage,
     "several race files cannot share one report file: use --format csv or json"},
};

TEST(ChooseMode, ChoosesTheModeAndChecksItsOptionsOnce) {
    TempFolder folder;
    const std::string one = folder.File("one.dat");
    testing::MakeSyntheticRide({.frames = 50}).WriteTo(one);
    std::filesystem::create_directory(folder.File("many"));
    std::filesystem::create_directory(folder.File("empty"));
    testing::MakeSyntheticRide({.frames = 50}).WriteTo(folder.File("many/a.dat"));
    testing::MakeSyntheticRide({.frames = 60}).WriteTo(folder.File("many/b.dat"));
    // Replaces only arguments that are exactly one of the three prepared names. Options, output
    // names and paths such as "nosuch.dat" pass through unchanged.
    const auto path = [&folder](const std::string& argument) {
        return argument == "one.dat" || argument == "many" || argument == "empty" ? folder.File(argument) : argument;
    };

    for (const ChoiceCase& test : kCases) {
        std::string shown;
        std::vector<std::string> arguments;
        for (const std::string& argument : test.arguments) {
            shown += argument + " ";
            arguments.push_back(path(argument));
        }
        SCOPED_TRACE(shown);
        const Options options = ParseOptions(arguments);
        // The table is about choosing a mode, so each line must parse as a run first; otherwise
        // the checks below would say nothing.
        ASSERT_EQ(options.action, Options::Action::Run);
        std::ostringstream err;
        const ChosenMode chosen = ChooseMode(options, err);
        // A missing status becomes -1, the table's mark for a mode that runs.
        EXPECT_EQ(chosen.exitStatus.value_or(-1), test.exitStatus);
        const std::string message = test.message;
        // An empty message needs its own branch: searching for "" succeeds in any text and would
        // let unexpected output pass.
        if (message.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
        }
        // The complaint about an empty folder arises only from the walk. For {"--delta", "d.svg",
        // "empty"} its absence shows that the option was refused first.
        if (message.find("no race files") == std::string::npos) {
            EXPECT_EQ(err.str().find("no race files"), std::string::npos) << err.str();
        }
        // A refused call must hand over no files, and its mode is not looked at.
        if (chosen.exitStatus) {
            EXPECT_TRUE(chosen.raceFiles.empty());
            continue;
        }
        EXPECT_EQ(chosen.mode, test.mode);
        if (chosen.mode == Mode::Compare) {
            // Compare gets its paths exactly as typed, so the folder "many" stays one path and is
            // not replaced by the two files in it.
            EXPECT_EQ(chosen.raceFiles, options.paths);
        } else {
            // With csv or html an empty folder does not stop the call, but the flag records it:
            // {"--format", "csv", "empty"} runs with foldersFailed true, {"many"} with false.
            EXPECT_EQ(chosen.foldersFailed, test.arguments.back() == "empty");
            // The folder itself must not remain in the list: "many" has to be replaced by the race
            // files found in it.
            for (const std::string& file : chosen.raceFiles) {
                EXPECT_TRUE(file.ends_with(".dat")) << file;
            }
        }
    }
}

}  // namespace
}  // namespace kolvari::cli
