/*
 * Runs kolvari-dat in process and checks what each command line prints, writes and returns. A
 * fixture puts one synthetic race of 3000 frames into a temporary folder before each test, and its
 * Run hands arguments to the tool and collects the status and both streams. Tests of refused or
 * failing commands then look at the files as well, since the race must stay unchanged and no
 * half-made output may remain. A derived fixture adds a second, longer race and three picture
 * paths for the comparison tests. Expected outputs are often taken from a simpler run of the tool
 * rather than from stored text.
 */
#include "cli/kolvari_dat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program_version.h"
#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"
#include "support/in_process_run.h"
#include "support/temp_folder.h"

namespace kolvari::cli {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Start of the help text, and also the line that must follow the message when a command line is
// refused. It ends in a line feed, so a longer usage line would not match.
const std::string kUsage = "Usage: kolvari-dat [-o REPORT] RACE.dat\n";

using Outcome = testing::InProcessRun;

// Empty lines are kept, so indexes match the line numbers of the report. Text after the last line
// feed is dropped: "a\nb" gives only "a". In CR LF text the CR stays at the end of the line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::string ExpandTabs(const std::string& line) {
    std::string expanded;
    for (const char c : line) {
        if (c == '\t') {
            // A tab fills up to the next multiple of eight and takes at least one column: after 5
            // characters it adds 3 spaces, after 8 it adds 8. Columns are counted in bytes from
            // the start of the string, so the input has to be one line of single-byte characters.
            expanded.append(8 - expanded.size() % 8, ' ');
        } else {
            expanded.push_back(c);
        }
    }
    return expanded;
}

// A folder with a plausible race file of our own making in it.
class KolvariDatTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees files left by another.
    void SetUp() override {
        race = folder.File("race.dat");
        testing::MakeSyntheticRide({.frames = 3000}).WriteTo(race);
    }

    Outcome Run(const std::vector<std::string>& arguments, char separator = '.') {
        return testing::RunInProcess(arguments, separator);
    }

    // The folder holds nothing but the race file, unchanged.
    void ExpectOnlyTheRaceFile() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // The folder itself is listed, without descending, so a leftover temporary file or a new
        // subfolder shows up as a second name.
        EXPECT_EQ(names, std::vector<std::string> {"race.dat"});
        // The ride is built again for comparison, which works only with the same frame count as in
        // SetUp.
        EXPECT_EQ(ReadBytes(race), testing::MakeSyntheticRide({.frames = 3000}).Bytes());
    }

    TempFolder folder;
    std::string race;
};

TEST_F(KolvariDatTest, PrintsTheTwentyLinesOnStandardOutput) {
    const Outcome outcome = Run({race});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // Fatal, because back() on an empty string is undefined.
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_EQ(outcome.out.back(), '\n');
    EXPECT_EQ(outcome.out.find('\r'), std::string::npos);

    const std::vector<std::string> lines = SplitLines(outcome.out);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_TRUE(lines[0].starts_with("Data of race of SynthRider on ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Track: ")) << lines[1];
    // With tab stops every eight columns each value fills columns 41 to 48,
    // the decimal separator in column 46, or "/" in column 47 for the breaks.
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        SCOPED_TRACE(lines[i]);
        const std::string shown = ExpandTabs(lines[i]);
        // Fatal, because fixed positions in the line are read below.
        ASSERT_EQ(shown.size(), 48u);
        // Everything up to and including the last tab must fill 40 columns, so the value begins in
        // column 41 however long its label is.
        EXPECT_EQ(ExpandTabs(lines[i].substr(0, lines[i].rfind('\t') + 1)).size(), 40u);
        // Positions count from 0, so index 45 is column 46. "n/a" takes columns 46 to 48 and is
        // flush right with the numbers, whose two decimals end in column 48 as well.
        if (i == 12) {
            EXPECT_EQ(shown.substr(45), "n/a");
        } else if (i >= 18) {
            EXPECT_EQ(shown[46], '/');
        } else {
            EXPECT_EQ(shown[45], '.');
        }
    }
}

TEST_F(KolvariDatTest, WritesTheReportFileWithCrLfAndPrintsNothing) {
    // The file must hold the same lines as the printed report, with CR LF in place of LF; the
    // expected bytes are made from a run without -o.
    const std::string printed = Run({race}).out;
    std::string expected;
    for (const std::string& line : SplitLines(printed)) {
        expected += line + "\r\n";
    }
    const std::string report = folder.File("report.txt");
    const std::vector<std::vector<std::string>> forms = {
        {"-o", report, race},           {race, "-o", report},      {"-o" + report, race},
        {"--output", report, race},     {"--output=" + report, race}, {"-o", report, "--", race},
    };
    for (const auto& arguments : forms) {
        SCOPED_TRACE(arguments.front() + " " + arguments.back());
        // Without this, a form that wrote nothing would pass on the file left by the form before
        // it.
        std::filesystem::remove(report);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(ReadBytes(report), expected);
    }
}

TEST_F(KolvariDatTest, UsesTheGivenDecimalSeparator) {
    const Outcome outcome = Run({race}, ',');
    EXPECT_EQ(outcome.status, 0);
    const std::vector<std::string> lines = SplitLines(outcome.out);
    ASSERT_EQ(lines.size(), 20u);
    for (const std::size_t i : {3, 4, 5, 7, 8, 9, 11, 14, 15, 16}) {
        SCOPED_TRACE(lines[i]);
        const std::string shown = ExpandTabs(lines[i]);
        ASSERT_EQ(shown.size(), 48u);
        EXPECT_EQ(shown[45], ',');
    }
}

TEST_F(KolvariDatTest, ARaceFileThatFailsToLoadGivesOneLineWithItsCause) {
    using testing::RaceFileBuilder;
    // Returns the path after writing the file, so that the table below can create its broken files
    // while it is being filled in.
    const auto write = [&](const std::string& name, const std::string& bytes) {
        WriteBytes(folder.File(name), bytes);
        return folder.File(name);
    };
    // Header, a 16-byte name and three ticks: the name ends at byte 40, the
    // ticks start at byte 41.
    const std::string whole = RaceFileBuilder().Name("ABCDEFGHIJKLMNOP").Ticks(400, 500, 600).Bytes();
    // The cuts follow from the layout. The header has 40 - 16 = 24 bytes, so 23 are one short of
    // it, and 40 bytes hold the name without its end. The ticks take four bytes each: start from
    // 41, checkpoint from 45, finish from 49. A file of 43 bytes therefore breaks off in the start
    // tick, one of 45 has nothing of the checkpoint tick, and one of 52 lacks the last byte of the
    // finish tick.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {folder.File("missing.dat"), "Cannot open input file (No such file or directory)"},
        {folder.File("missing") + "/race.dat", "Cannot open input file (No such file or directory)"},
        {"/dev/null", "Cannot open input file (not a regular file)"},
        {write("empty.dat", ""), "Input file is empty"},
        {write("short.dat", std::string(23, '\x01')), "Wrong file (the file ends inside its header, at byte 23)"},
        {write("name.dat", whole.substr(0, 40)), "Wrong file (the file ends inside the racer's name, at byte 40)"},
        {write("unended.dat", RaceFileBuilder().Name(std::string(60, 'N'), false).Bytes()),
         "Wrong file (the racer's name has no end within its 60 bytes)"},
        {write("start.dat", whole.substr(0, 43)), "Wrong file (the file ends inside the start tick, at byte 43)"},
        {write("checkpoint.dat", whole.substr(0, 45)),
         "Wrong file (the file ends inside the checkpoint tick, at byte 45)"},
        {write("finish.dat", whole.substr(0, 52)), "Wrong file (the file ends inside the finish tick, at byte 52)"},
    };
    const std::string report = folder.File("report.txt");
    for (const auto& test : cases) {
        // Each broken file is tried with and without -o; the outcome must be the same, message
        // included.
        for (const bool toFile : {false, true}) {
            SCOPED_TRACE(test.path + (toFile ? " with -o" : ""));
            const Outcome outcome =
                toFile ? Run({"-o", report, test.path}) : Run({test.path});
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err, "kolvari-dat: " + test.path + ": " + test.message + "\n");
            // The race has to be loaded before the report file is created, or a failed load would
            // leave an empty report behind.
            EXPECT_FALSE(std::filesystem::exists(report));
        }
    }
}

TEST_F(KolvariDatTest, AReportFileThatCannotBeWrittenFails) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {folder.File("missing") + "/report.txt", "Can't create file "},
        {folder.Path().string(), "Can't create file "},
    };
    const std::string folderPath = folder.Path().string();
    // This device can be opened but not written to, so it reaches the second message; the other
    // two paths already fail when the file is created.
    if (std::filesystem::exists("/dev/full")) {
        cases.emplace_back("/dev/full", "Can't write file ");
    }
    for (const auto& [path, line] : cases) {
        SCOPED_TRACE(path);
        const Outcome outcome = Run({"-o", path, race});
        EXPECT_EQ(outcome.status, 1);
        // A report that cannot be saved is not printed instead.
        EXPECT_EQ(outcome.out, "");
        // Only the path that is itself a folder gets the added reason.
        EXPECT_EQ(outcome.err, "kolvari-dat: " + line + path + (path == folderPath ? " (is a folder)" : "") + "\n");
    }
    // Neither a report nor a temporary file may stay behind after the failed writes.
    ExpectOnlyTheRaceFile();
}

TEST_F(KolvariDatTest, ABadCommandLineGivesTheUsageAndStatus2) {
    const std::string report = folder.File("report.txt");
    // Some of these turn on how arguments are paired. In "--format" followed by the race, the race
    // is taken as the format's name, and "-o" with only a report leaves no race file. Short
    // options cannot be bundled, so "-qj2" is refused, and 1025 jobs is one above the limit of
    // 1024.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"-o"},
        {race, "-o"},
        {"-o", report},
        {"-x", race},
        {"--outputs=" + report, race},
        {"-o", report, race, race},  // several reports cannot share one file
        {"--format", "xml", race},
        {"--format", race},
        {"-j", "0", race},
        {"-j2x", race},
        {"--jobs=1025", race},
        {"--quiet=yes", race},
        {"-qj2", race},
        {"-o", "", race},
        {"--output=", race},
        {"-o", report, "-o", report, race},
        {"-o", race, race},  // the report would replace the race file
        {"--format=csv", "-o", race, folder.File("other.dat"), race},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const std::string& argument : arguments) {
            // The brackets make an empty argument visible in the failure message, as " []".
            shown += " [" + argument + "]";
        }
        SCOPED_TRACE(shown);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with("kolvari-dat: ")) << outcome.err;
        // The line feed in front requires the usage to start a line of its own, below the message.
        EXPECT_NE(outcome.err.find("\n" + kUsage), std::string::npos) << outcome.err;
    }
    // Matters most for the cases that name the race as output: they must be refused before the
    // file is opened for writing.
    ExpectOnlyTheRaceFile();
}

TEST_F(KolvariDatTest, HelpAndVersionGoToStandardOutput) {
    // Help and version win over the rest of the command line: "--help" even over the unknown "-x"
    // behind it, and "--version" over a race file in front of it.
    const struct {
        std::vector<std::string> arguments;
        std::string firstLine;
    } cases[] = {
        {{"--help"}, kUsage},
        {{"-h"}, kUsage},
        {{"-o", "x.txt", "--help", "-x"}, kUsage},
        {{"--version"}, std::string("kolvari-dat (Kolvari DAT Analyzer) ") + kProgramVersion + "\n"},
        {{race, "--version"}, std::string("kolvari-dat (Kolvari DAT Analyzer) ") + kProgramVersion + "\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.arguments.front());
        const Outcome outcome = Run(test.arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.out.starts_with(test.firstLine)) << outcome.out;
    }
    ExpectOnlyTheRaceFile();
}

// The help names where the decimal separator comes from on this system; on
// Windows "/?" asks for it as well, elsewhere it is a file name like any other.
TEST_F(KolvariDatTest, HelpNamesTheSystemsDecimalSeparator) {
    const Outcome help = Run({"--help"});
#ifdef _WIN32
    EXPECT_NE(help.out.find("regional settings"), std::string::npos) << help.out;
    const Outcome slashQuestion = Run({"/?"});
    EXPECT_EQ(slashQuestion.status, 0);
    EXPECT_EQ(slashQuestion.out, help.out);
    EXPECT_EQ(Run({"--", "/?"}).status, 1);  // after "--", a race file that is not there
#else
    // The help text wraps inside this phrase, so the line feed belongs to what is searched for;
    // rewrapping the help means changing it here too.
    EXPECT_NE(help.out.find("locale (LC_ALL, LC_NUMERIC,\nLANG)"), std::string::npos) << help.out;
    // Taken as a race file that does not exist, so it gives status 1 and not the 2 of a bad
    // command line.
    EXPECT_EQ(Run({"/?"}).status, 1);
#endif
}

TEST_F(KolvariDatTest, AFailedStandardOutputIsAnError) {
    // A stream without a buffer is in a failed state from the start, so every write to it fails on
    // any system, with no need for a special device.
    std::ostream broken(nullptr);
    std::ostringstream err;
    // Called directly, because Run supplies output streams of its own. The separator is passed as
    // a function.
    EXPECT_EQ(RunKolvariDat({race}, broken, err, [] { return '.'; }), 1);
    EXPECT_EQ(err.str(), "kolvari-dat: cannot write the report to standard output\n");
}

}  // namespace
}  // namespace kolvari::cli

namespace kolvari::cli {
namespace {

// Used on the SVG files, where the number of marks equals the number of matching class attributes.
// The search goes on one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(KolvariDatTest, GraphAndMapAreWrittenBesideTheReport) {
    const std::string graph = folder.File("graph.svg");
    const std::string map = folder.File("map.svg");
    // Taken from a run without pictures; asking for them must not change a byte of the printed
    // report.
    const std::string report = Run({race}).out;
    const Outcome outcome = Run({"--graph", graph, "--map=" + map, race});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, report);
    EXPECT_EQ(outcome.err, "");
    // The synthetic ride has two distance breaks and one speed break; each
    // picture marks every one of them once, at its tick.
    for (const std::string& path : {graph, map}) {
        SCOPED_TRACE(path);
        const std::string svg = ReadBytes(path);
        EXPECT_TRUE(svg.starts_with("<?xml") || svg.starts_with("<svg")) << svg.substr(0, 80);
        // The closing quote is part of the search text, so a class that merely begins with the
        // same words is not counted.
        EXPECT_EQ(Occurrences(svg, "class=\"distance-break\""), 2u);
        EXPECT_EQ(Occurrences(svg, "class=\"speed-break\""), 1u);
    }
    // With -o the report goes to its file and the pictures beside it.
    const std::string reportFile = folder.File("report.txt");
    // Removed so that its existence below shows that the second run wrote it.
    std::filesystem::remove(graph);
    EXPECT_EQ(Run({"-o", reportFile, "--graph", graph, race}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(reportFile));
    EXPECT_TRUE(std::filesystem::exists(graph));
}

TEST_F(KolvariDatTest, PicturesAreRefusedOrFailWithoutTouchingAnythingElse) {
    const std::string graph = folder.File("graph.svg");
    const std::string other = folder.File("other.dat");
    // A valid second race, so that the case with two files is refused for their number and not for
    // a failed load.
    testing::MakeSyntheticRide({.frames = 500}).WriteTo(other);
    const std::string raceBytes = ReadBytes(race);
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string errStart;
    } cases[] = {
        {"a race file that fails to load", {"--graph", graph, folder.File("missing.dat")}, 1,
         "kolvari-dat: " + folder.File("missing.dat") + ": Cannot open input file"},
        {"two race files", {"--graph", graph, race, other}, 2,
         "kolvari-dat: --graph and --map draw one race file, with its report\n"},
        {"a table", {"--format", "csv", "--graph", graph, race}, 2, "kolvari-dat: --graph and --map draw one"},
        {"the race file as picture", {"--map", race, race}, 2,
         "kolvari-dat: the picture file " + race + " is the race file itself\n"},
        {"an empty picture name", {"--graph=", race}, 2, "kolvari-dat: the --graph file name is empty\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const Outcome outcome = Run(test.arguments);
        EXPECT_EQ(outcome.status, test.status);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with(test.errStart)) << outcome.err;
        // Checked after each case, so a race that cannot be loaded leaves no empty picture either.
        EXPECT_FALSE(std::filesystem::exists(graph));
        // One case names the race as its own map; it must be refused before that file is opened
        // for writing.
        EXPECT_EQ(ReadBytes(race), raceBytes);
    }

    // A picture that cannot be written: the report is still shown, the
    // failure named, the status 1.
    const std::string nowhere = folder.File("no/such/graph.svg");
    const Outcome outcome = Run({"--graph", nowhere, race});
    EXPECT_EQ(outcome.status, 1);
    // The picture's failure costs only the status: the report matches that of a plain run.
    EXPECT_EQ(outcome.out, Run({race}).out);
    EXPECT_EQ(outcome.err, "kolvari-dat: Can't create file " + nowhere + "\n");
}

}  // namespace
}  // namespace kolvari::cli

namespace kolvari::cli {
namespace {

TEST_F(KolvariDatTest, CompareGivesTheSplitsAndFiguresOfTwoRuns) {
    const std::string longer = folder.File("longer.dat");
    testing::MakeSyntheticRide({.frames = 4000}).WriteTo(longer);

    // The order of the two paths decides their roles: the first is the reference, the second the
    // run measured against it.
    const Outcome text = Run({"--compare", race, longer}, ',');
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_TRUE(text.out.starts_with("Reference: " + race + " (SynthRider, Track 70)\nRun:       " + longer))
        << text.out;
    EXPECT_NE(text.out.find("Split                           Reference        Run      Delta    Segment\n"),
              std::string::npos);

    const Outcome csv = Run({"--compare", "--format", "csv", race, longer});
    EXPECT_EQ(csv.status, 0);
    EXPECT_TRUE(csv.out.starts_with("item,reference,run,delta,segment_delta\r\ncheckpoint_time_s,")) << csv.out;
    // One header line and nine items. SplitLines leaves the CR on these lines, which does not
    // affect their number.
    EXPECT_EQ(SplitLines(csv.out).size(), 10u);

    const std::string table = folder.File("compare.json");
    const Outcome json = Run({"--compare", "--format=json", "-o", table, race, longer});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "");
    // The same nine items as in the CSV table, one JSON object to a line and without a header.
    EXPECT_EQ(SplitLines(ReadBytes(table)).size(), 9u);
}

TEST_F(KolvariDatTest, CompareFailuresWriteNothingOnStandardOutput) {
    const std::string missing = folder.File("missing.dat");
    // The missing file is tried in both places. With the good race first, empty output shows that
    // both files are loaded before anything is printed. Wrong counts, a job count and an output
    // file that is one of the races are refused with status 2.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string errStart;
    } cases[] = {
        {{"--compare", race, missing}, 1, "kolvari-dat: " + missing + ": Cannot open input file"},
        {{"--compare", missing, race}, 1, "kolvari-dat: " + missing + ": Cannot open input file"},
        {{"--compare", race}, 2, "kolvari-dat: --compare takes two race files"},
        {{"--compare", race, race, race}, 2, "kolvari-dat: --compare takes two race files"},
        {{"--compare", "-j", "2", race, race}, 2, "kolvari-dat: --compare takes no --jobs\n"},
        {{"--compare", "-o", race, race, race}, 2, "kolvari-dat: the output file " + race + " is a race file"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.errStart);
        const Outcome outcome = Run(test.arguments);
        EXPECT_EQ(outcome.status, test.status);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with(test.errStart)) << outcome.err;
    }
}

}  // namespace
}  // namespace kolvari::cli

namespace kolvari::cli {
namespace {

// --compare with pictures: both runs drawn into --graph and --map, the time
// delta into --delta, beside the table.
class ComparePicturesTest : public KolvariDatTest {
protected:
    void SetUp() override {
        // Has to come first: it creates the race file that these tests use as the reference.
        KolvariDatTest::SetUp();
        longer = folder.File("longer.dat");
        // A thousand frames more than the reference, so the two files differ while the racer's
        // name stays the same.
        testing::MakeSyntheticRide({.frames = 4000}).WriteTo(longer);
        graph = folder.File("graph.svg");
        map = folder.File("map.svg");
        delta = folder.File("delta.svg");
    }

    // True only if none of the three pictures exists, so a single stray file is enough to fail a
    // test that expects none.
    bool NoPictures() const {
        return !std::filesystem::exists(graph) && !std::filesystem::exists(map) && !std::filesystem::exists(delta);
    }

    std::string longer;
    std::string graph;
    std::string map;
    std::string delta;
};

TEST_F(ComparePicturesTest, GraphMapAndDeltaAreWrittenBesideTheTable) {
    for (const char* format : {"report", "csv"}) {
        SCOPED_TRACE(format);
        // The same comparison without pictures gives the table that must come out unchanged beside
        // them.
        const Outcome table = Run({"--compare", "--format", format, race, longer});
        const Outcome outcome =
            Run({"--compare", "--format", format, "--graph", graph, "--map=" + map, "--delta", delta, race, longer});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.out, table.out);

        // Each run's line once, the run's with data-run="2"; each synthetic
        // ride has two distance breaks and starts at tick 342: every break and
        // both starts are marked, the run's as run 2.
        const std::string graphSvg = ReadBytes(graph);
        const std::string mapSvg = ReadBytes(map);
        // The first count takes in both lines, since the run's also begins with this class; the
        // second picks out the run's alone. Two and one together leave exactly one line for the
        // reference.
        EXPECT_EQ(Occurrences(graphSvg, "class=\"speed\""), 2u);
        EXPECT_EQ(Occurrences(graphSvg, "class=\"speed\" data-run=\"2\""), 1u);
        EXPECT_EQ(Occurrences(mapSvg, "class=\"route\""), 2u);
        EXPECT_EQ(Occurrences(mapSvg, "class=\"route\" data-run=\"2\""), 1u);
        for (const std::string* svg : {&graphSvg, &mapSvg}) {
            // Two runs with two breaks each make four marks.
            EXPECT_EQ(Occurrences(*svg, "class=\"distance-break\""), 4u);
            EXPECT_EQ(Occurrences(*svg, "class=\"start\" data-tick=\"342\""), 2u);
            EXPECT_EQ(Occurrences(*svg, "class=\"start\" data-tick=\"342\" data-run=\"2\""), 1u);
            // Both runs have the same racer, so only the file name in the label, given without its
            // folder, tells them apart.
            EXPECT_NE(svg->find("SynthRider (race.dat)"), std::string::npos);
            EXPECT_NE(svg->find("SynthRider (longer.dat)"), std::string::npos);
        }
        const std::string deltaSvg = ReadBytes(delta);
        EXPECT_TRUE(deltaSvg.starts_with("<?xml")) << deltaSvg.substr(0, 80);
        EXPECT_NE(deltaSvg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" height=\"420\""),
                  std::string::npos);
        // The delta is one curve for the pair of runs, not one for each of them.
        EXPECT_EQ(Occurrences(deltaSvg, "class=\"time-delta\""), 1u);
        // The pictures are cleared away so that the second format has to write its own.
        std::filesystem::remove(graph);
        std::filesystem::remove(map);
        std::filesystem::remove(delta);
    }
}

TEST_F(ComparePicturesTest, RefusalsAndFailedLoadsWriteNoPicture) {
    const std::string missing = folder.File("missing.dat");
    const std::string raceBytes = ReadBytes(race);
    // The first five are refused on the command line with status 2, the last two fail while
    // loading with status 1. The run that fails comes with all three pictures and a good
    // reference, so even what could be drawn from the reference alone must not be written.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string errStart;
    } cases[] = {
        {"--delta without --compare", {"--delta", delta, race}, 2,
         "kolvari-dat: --delta draws the time delta of two runs: it needs --compare\n"},
        {"a picture naming the reference", {"--compare", "--graph", race, race, longer}, 2,
         "kolvari-dat: the picture file " + race + " is a race file itself\n"},
        {"a picture naming the run", {"--compare", "--delta", longer, race, longer}, 2,
         "kolvari-dat: the picture file " + longer + " is a race file itself\n"},
        {"an empty picture name", {"--compare", "--delta=", race, longer}, 2,
         "kolvari-dat: the --delta file name is empty\n"},
        {"two delta files", {"--compare", "--delta", delta, "--delta", delta, race, longer}, 2,
         "kolvari-dat: only one --delta file may be given\n"},
        {"a run that fails to load",
         {"--compare", "--graph", graph, "--map", map, "--delta", delta, race, missing}, 1,
         "kolvari-dat: " + missing + ": Cannot open input file"},
        {"a reference that fails to load", {"--compare", "--delta", delta, missing, race}, 1,
         "kolvari-dat: " + missing + ": Cannot open input file"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const Outcome outcome = Run(test.arguments);
        EXPECT_EQ(outcome.status, test.status);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with(test.errStart)) << outcome.err;
        EXPECT_TRUE(NoPictures());
        // One case names the reference as its graph, which must not cost the race its contents.
        EXPECT_EQ(ReadBytes(race), raceBytes);
    }
}

TEST_F(ComparePicturesTest, APictureThatCannotBeWrittenIsNamedAndTheRestIsMade) {
    const std::string nowhere = folder.File("no/such/delta.svg");
    // The delta is the picture that fails, and the graph given after it must still be drawn.
    const Outcome outcome = Run({"--compare", "--delta", nowhere, "--graph", graph, race, longer});
    EXPECT_EQ(outcome.status, 1);
    // The table is printed in full although the status is 1.
    EXPECT_EQ(outcome.out, Run({"--compare", race, longer}).out);
    // Compared as a whole, so the failure is named once and nothing is said about the graph.
    EXPECT_EQ(outcome.err, "kolvari-dat: Can't create file " + nowhere + "\n");
    EXPECT_TRUE(std::filesystem::exists(graph));
}

TEST_F(ComparePicturesTest, HelpNamesTheComparedPictures) {
    const Outcome help = Run({"--help"});
    // The comparison has a usage line of its own; the line feeds around it make sure that it is
    // matched as a complete line.
    EXPECT_NE(help.out.find("\n  or:  kolvari-dat --compare [OPTION]... REFERENCE.dat RUN.dat\n"), std::string::npos);
    // The spaces are part of the match: they fix the indent of the option column and the end of
    // the argument's name.
    for (const char* option : {"      --graph SVG ", "      --map SVG ", "      --delta SVG "}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace kolvari::cli
