// The built kolvari-dat refuses, in every mode and before reading anything, an
// output that is an input race file (standard output or any output file) and
// two outputs that are one file: exit status 2, one message, and nothing
// written. The batch mode has one output only (pictures draw one race file),
// so only the first refusal applies to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "race_builder/synthetic_ride.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace kolvari::cli {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunProgram;
using testing::ReadBytes;
using testing::TempFolder;

std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(fs::relative(entry.path(), folder).string());
    }
    return names;
}

TEST(OutputRefusalTest, EveryModeRefusesARaceFileOrOneFileTwiceAsOutput) {
    TempFolder folder;
    // "@" stands for the test's folder in the arguments and the messages.
    const fs::path racesFolder = folder.Path() / "races";
    fs::create_directory(racesFolder);
    const std::string a = (racesFolder / "a.dat").string();
    const std::string b = (racesFolder / "b.dat").string();
    testing::MakeSyntheticRide({.frames = 300}).WriteTo(a);
    testing::MakeSyntheticRide({.frames = 500}).WriteTo(b);
    const std::string kept = folder.File("kept.txt");
    testing::WriteBytes(kept, "an old file\n");
    const std::string usage = "\nUsage: kolvari-dat [-o REPORT] RACE.dat\n";
    const std::string r = folder.File("r.txt");
    const std::string s = folder.File("s.svg");

    const struct {
        const char* mode;
        std::vector<std::string> arguments;
        std::string stdoutTo;  // standard output appended to this file; empty: a pipe
        std::string err;       // the message; the whole usage follows when it ends in the usage's first line
    } cases[] = {
        // An output that is a race file.
        {"report", {a}, a, "kolvari-dat: standard output is the race file " + a + "\n"},
        {"report", {"-o", a, a}, "", "kolvari-dat: the report file " + a + " is the race file itself" + usage},
        {"report", {"--map", a, a}, "", "kolvari-dat: the picture file " + a + " is the race file itself" + usage},
        {"batch", {"--format", "csv", a, b}, a, "kolvari-dat: standard output is the race file " + a + "\n"},
        {"batch", {a, b}, b, "kolvari-dat: standard output is the race file " + b + "\n"},
        {"batch", {"--format", "json", racesFolder.string()}, b,
         "kolvari-dat: standard output is the race file " + b + "\n"},
        {"batch", {"--format", "csv", "-o", b, a, b}, "",
         "kolvari-dat: the output file " + b + " is one of the race files" + usage},
        {"compare", {"--compare", a, b}, b, "kolvari-dat: standard output is the race file " + b + "\n"},
        {"compare", {"--compare", "-o", a, a, b}, "",
         "kolvari-dat: the output file " + a + " is a race file itself" + usage},
        {"compare", {"--compare", "--delta", b, a, b}, "",
         "kolvari-dat: the picture file " + b + " is a race file itself" + usage},
        // Two outputs that are one file, existing or yet to be made.
        {"report", {"--graph", s, "--map", s, a}, "", "kolvari-dat: --graph " + s + " and --map " + s +
                                                          " are the same file\n"},
        {"report", {"-o", r, "--graph", folder.File("races/../r.txt"), a}, "",
         "kolvari-dat: -o " + r + " and --graph " + folder.File("races/../r.txt") + " are the same file\n"},
        {"report", {"-o", kept, "--map", kept, a}, "",
         "kolvari-dat: -o " + kept + " and --map " + kept + " are the same file\n"},
        {"compare", {"--compare", "--graph", s, "--delta", s, a, b}, "",
         "kolvari-dat: --graph " + s + " and --delta " + s + " are the same file\n"},
        {"compare", {"--compare", "-o", kept, "--delta=" + kept, a, b}, "",
         "kolvari-dat: -o " + kept + " and --delta " + kept + " are the same file\n"},
        // Standard output redirected into a picture file.
        {"report", {"--graph", kept, a}, kept, "kolvari-dat: standard output and --graph " + kept +
                                                   " are the same file\n"},
        {"compare", {"--compare", "--delta", kept, a, b}, kept,
         "kolvari-dat: standard output and --delta " + kept + " are the same file\n"},
    };
    const std::string raceA = ReadBytes(a);
    const std::string raceB = ReadBytes(b);
    const std::set<std::string> before = Listing(folder.Path());
    for (const auto& test : cases) {
        std::string shown = test.mode;
        for (const std::string& argument : test.arguments) {
            shown += " " + argument;
        }
        SCOPED_TRACE(shown + (test.stdoutTo.empty() ? "" : " >> " + test.stdoutTo));
        const Finished finished = RunProgram(
            KOLVARI_DAT_BINARY, {.arguments = test.arguments, .stdoutPath = test.stdoutTo, .environment = {}});
        EXPECT_EQ(finished.status, 2);
        EXPECT_EQ(finished.out, "");
        if (test.err.ends_with(usage)) {
            EXPECT_TRUE(finished.err.starts_with(test.err)) << finished.err;
        } else {
            EXPECT_EQ(finished.err, test.err);
        }
        EXPECT_EQ(ReadBytes(a), raceA);
        EXPECT_EQ(ReadBytes(b), raceB);
        EXPECT_EQ(ReadBytes(kept), "an old file\n");
        EXPECT_EQ(Listing(folder.Path()), before);
    }
}

// Devices may be written twice: every output into /dev/null is no fault.
TEST(OutputRefusalTest, TwoOutputsIntoOneDeviceAreWritten) {
    TempFolder folder;
    const std::string race = folder.File("race.dat");
    testing::MakeSyntheticRide({.frames = 300}).WriteTo(race);
    const struct {
        std::vector<std::string> arguments;
        std::string stdoutTo;
    } cases[] = {
        {{"--graph", "/dev/null", "--map", "/dev/null", "-o", "/dev/null", race}, ""},
        {{"--graph", "/dev/null", race}, "/dev/null"},
    };
    for (const auto& test : cases) {
        const Finished finished = RunProgram(
            KOLVARI_DAT_BINARY, {.arguments = test.arguments, .stdoutPath = test.stdoutTo, .environment = {}});
        EXPECT_EQ(finished.status, 0) << finished.err;
        EXPECT_EQ(finished.err, "");
    }
}

#else

TEST(OutputRefusalTest, EveryModeRefusesARaceFileOrOneFileTwiceAsOutput) {
    GTEST_SKIP() << "the program is started through POSIX fork and exec";
}

#endif

}  // namespace
}  // namespace kolvari::cli
