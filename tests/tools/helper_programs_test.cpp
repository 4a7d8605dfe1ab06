// The helper programs on good and bad command lines: one table, each row run
// as its own test. A bad command line is answered as kolvari-dat answers
// one (exit status 2, "PROGRAM: ERROR", the usage, a hint to --help) and
// writes nothing; --help prints the usage and exits 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunProgram;
using testing::TempFolder;

struct Row {
    const char* name;
    const char* program;                 // the built program's path
    std::vector<std::string> arguments;  // "DIR" stands for the test's folder
    int status;
    std::string errLine;                 // the first line on standard error; empty: no error at all
    std::string outStart;                // what standard output starts with
    std::set<std::string> written;       // the files in the folder afterwards
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const char* const kMakeRandomRaces = KOLVARI_MAKE_RANDOM_RACES;
const char* const kMakeSampleRace = KOLVARI_MAKE_SAMPLE_RACE;
const char* const kGameStandIn = KOLVARI_GAME_STAND_IN;
const std::string kCountError = "make-random-races: the count must be a whole number from 1 to 1000000, not '";

std::vector<Row> Rows() {
    std::vector<Row> rows = {
        {"RacesWritten", kMakeRandomRaces, {"DIR", "3", "7"}, 0, "", "",
         {"race_0000.dat", "race_0001.dat", "race_0002.dat"}},
        {"RacesHelp", kMakeRandomRaces, {"--help"}, 0, "", "Usage: make-random-races FOLDER COUNT [SEED]\n", {}},
        {"RacesCountNotANumber", kMakeRandomRaces, {"DIR", "abc"}, 2, kCountError + "abc'", "", {}},
        {"RacesCountNegative", kMakeRandomRaces, {"DIR", "-1"}, 2, kCountError + "-1'", "", {}},
        {"RacesCountWithExponent", kMakeRandomRaces, {"DIR", "1e3"}, 2, kCountError + "1e3'", "", {}},
        {"RacesCountZero", kMakeRandomRaces, {"DIR", "0"}, 2, kCountError + "0'", "", {}},
        {"RacesSeedNotANumber", kMakeRandomRaces, {"DIR", "2", "x"}, 2,
         "make-random-races: the seed must be a whole number from 0 to 18446744073709551615, not 'x'", "", {}},
        {"RacesNoCount", kMakeRandomRaces, {"DIR"}, 2, "make-random-races: no count given", "", {}},
        {"RacesTooMany", kMakeRandomRaces, {"DIR", "2", "3", "4"}, 2, "make-random-races: too many arguments: '4'",
         "", {}},
        {"RacesUnknownOption", kMakeRandomRaces, {"--count", "3"}, 2, "make-random-races: unknown option '--count'",
         "", {}},
        {"SampleWritten", kMakeSampleRace, {"DIR/sample.dat"}, 0, "", "", {"sample.dat"}},
        // An option is never the name of the file to write.
        {"SampleHelp", kMakeSampleRace, {"--help"}, 0, "", "Usage: make-sample-race OUTPUT.dat\n", {}},
        {"SampleUnknownOption", kMakeSampleRace, {"--out"}, 2, "make-sample-race: unknown option '--out'", "", {}},
        {"SampleShortOption", kMakeSampleRace, {"-o"}, 2, "make-sample-race: unknown option '-o'", "", {}},
        {"SampleNoFile", kMakeSampleRace, {}, 2, "make-sample-race: no output file given", "", {}},
        {"SampleTooMany", kMakeSampleRace, {"a.dat", "b.dat"}, 2, "make-sample-race: too many arguments: 'b.dat'",
         "", {}},
        {"GameWrites", kGameStandIn,
         {"DIR", "ride:a.tmp:Ann:0:500:chunks", "rename:a.tmp:Replay_0.dat", "garbage:b.dat:3"}, 0, "", "",
         {"Replay_0.dat", "b.dat"}},
        {"GameHelp", kGameStandIn, {"--help"}, 0, "", "Usage: kolvari-game-stand-in FOLDER STEP...\n", {}},
        {"GameNoStep", kGameStandIn, {"DIR"}, 2, "kolvari-game-stand-in: a folder and at least one step are needed", "",
         {}},
        // Every step is checked before the first is taken: nothing is written.
        {"GameUnknownStep", kGameStandIn, {"DIR", "ride:a.dat:Ann:0:500", "fly:a.dat"}, 2,
         "kolvari-game-stand-in: unknown step 'fly:a.dat'", "", {}},
    };
#ifdef KOLVARI_BATCH_BENCH
    const char* const bench = KOLVARI_BATCH_BENCH;
    const std::vector<Row> benchRows = {
        {"BenchHelp", bench, {"--help"}, 0, "", "Usage: batch_bench [--files N]", {}},
        {"BenchNoValue", bench, {"--files"}, 2, "batch_bench: option '--files' needs a value", "", {}},
        {"BenchFilesNotANumber", bench, {"--files", "x"}, 2,
         "batch_bench: the number of files must be a whole number from 1 to 1000000, not 'x'", "", {}},
        {"BenchNoRounds", bench, {"--repeat", "0"}, 2,
         "batch_bench: the number of rounds must be a whole number from 1 to 1000, not '0'", "", {}},
        {"BenchUnknownOption", bench, {"--bogus"}, 2, "batch_bench: unknown option '--bogus'", "", {}},
        {"BenchFolderExists", bench, {"--files", "1", "--folder", "DIR"}, 2,
         "batch_bench: DIR exists already: name a new folder", "", {}},
    };
    rows.insert(rows.end(), benchRows.begin(), benchRows.end());
#endif
    return rows;
}

// How each program is called, as its usage line says.
std::string SynopsisOf(const std::string& program) {
    if (program == "make-random-races") {
        return "make-random-races FOLDER COUNT [SEED]\n";
    }
    if (program == "make-sample-race") {
        return "make-sample-race OUTPUT.dat\n";
    }
    if (program == "kolvari-game-stand-in") {
        return "kolvari-game-stand-in FOLDER STEP...\n";
    }
    return "batch_bench [--files N] [--frames F] [--repeat R] [--folder DIR]\n";
}

std::string WithFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at + folder.size())) {
        text.replace(at, 3, folder);
    }
    return text;
}

class HelperProgramTest : public ::testing::TestWithParam<Row> {};

TEST_P(HelperProgramTest, ChecksItsCommandLine) {
    const Row& row = GetParam();
    TempFolder folder;
    const std::string dir = folder.Path().string();
    testing::Run run;
    // Started in the test's folder, so that a file written under a wrong
    // name (an option taken for a path) shows in `written`.
    run.workingFolder = dir;
    for (const std::string& argument : row.arguments) {
        run.arguments.push_back(WithFolder(argument, dir));
    }

    const Finished finished = RunProgram(row.program, run);

    ASSERT_FALSE(finished.hung);
    EXPECT_EQ(finished.status, row.status) << finished.err;
    if (row.errLine.empty()) {
        EXPECT_EQ(finished.err, "");
    } else {
        const std::string program = fs::path(row.program).filename().string();
        EXPECT_EQ(finished.err, WithFolder(row.errLine, dir) + "\nUsage: " + SynopsisOf(program) + "Try '" +
                                    program + " --help' for more information.\n");
    }
    EXPECT_TRUE(finished.out.starts_with(row.outStart)) << finished.out;
    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        written.insert(entry.path().filename().string());
    }
    EXPECT_EQ(written, row.written);
}

INSTANTIATE_TEST_SUITE_P(Rows, HelperProgramTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

#else

TEST(HelperProgramTest, ChecksItsCommandLine) {
    GTEST_SKIP() << "the programs are started through POSIX fork and exec";
}

#endif

}  // namespace
}  // namespace kolvari
