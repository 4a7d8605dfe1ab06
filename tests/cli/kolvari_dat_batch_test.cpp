// kolvari-dat over many race files and folders: the table of folders, the
// formats, the output file and the exit statuses.
#include "cli/kolvari_dat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/options.h"
#include "platform/folder_listing.h"
#include "race_builder/synthetic_ride.h"
#include "support/in_process_run.h"
#include "support/relative_path.h"
#include "support/temp_folder.h"

namespace kolvari::cli {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using Outcome = testing::InProcessRun;

// Runs the tool inside the test process and hands back its exit status and what it wrote to both
// streams. The decimal separator is passed in, so the results do not hang on the locale of the
// machine running the tests.
Outcome RunTool(const std::vector<std::string>& arguments, char separator = '.') {
    return testing::RunInProcess(arguments, separator);
}

// The lines of a CSV table whose fields hold no line breaks.
std::vector<std::string> CsvLines(const std::string& table) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // `start` moves past the CR LF that ends each line, so a well-formed table leaves it at the
    // table's size: "a\r\nb\r\n" gives "a" and "b" and ends with `start` at 6.
    for (std::size_t end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(table.substr(start, end - start));
    }
    // Text after the last CR LF is not returned as a line; it leaves `start` short of the size and
    // is reported here. The check does not stop the test, so callers still get the complete lines.
    EXPECT_EQ(start, table.size()) << "the table does not end in CR LF";
    return lines;
}

// "file,status" of a CSV line.
std::string FileAndStatus(const std::string& line) {
    // The inner search finds the first comma and the outer one the second, so
    // "x/A.DAT,ok,SynthRider" is cut to "x/A.DAT,ok". This holds only while neither the path nor
    // the status contains a comma.
    const std::size_t comma = line.find(',', line.find(',') + 1);
    return line.substr(0, comma);
}

// A tree of race files: nested, mixed-case extensions, a file that is no race
// file by name, an empty and a broken one, and a link back up the tree.
class KolvariDatBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.File("races");
        // Parents come before their children, because create_directory makes one level at a time.
        for (const char* name : {"races", "races/week 2", "races/week 2/deep"}) {
            std::filesystem::create_directory(folder.File(name));
        }
        // The frame counts differ from file to file, so a row's last column tells which file it
        // was read from.
        const auto race = [&](const std::string& name, std::size_t frames) {
            testing::MakeSyntheticRide({.frames = frames}).WriteTo(Path(name));
        };
        // The files are made out of order on purpose of the sorting test: in byte order "A.DAT"
        // precedes "b.dat", and "b.dat" precedes "broken.dat" because '.' is smaller than 'r'.
        race("b.dat", 1200);
        race("A.DAT", 900);
        race("week 2/c.Dat", 2000);
        race("week 2/deep/d.dat", 700);
        WriteBytes(Path("notes.txt"), "not a race");
        WriteBytes(Path("empty.dat"), "");
        // Thirty bytes get past the 24-byte header but stop six bytes into the racer's name, which
        // is the place the error message has to report.
        WriteBytes(Path("broken.dat"), testing::MakeSyntheticRide({.frames = 10}).Bytes().substr(0, 30));
        // The target is relative to the folder holding the link, so "week 2/up" leads back to
        // `root`; a walk that followed it would meet the same files again. The error_code overload
        // keeps a system that refuses links from throwing: the tree then lacks the link, and the
        // expected rows stay the same.
        std::error_code error;
        std::filesystem::create_directory_symlink("..", folder.File("races/week 2/up"), error);
    }

    // Expected rows and messages are built from this path, so it has to be spelled exactly as the
    // tool prints it.
    std::string Path(const std::string& relative) const { return testing::JoinRelative(root, relative); }

    TempFolder folder;
    std::string root;
};

TEST_F(KolvariDatBatchTest, AFolderTreeGivesOneRowPerRaceFileInByteOrder) {
    const Outcome outcome = RunTool({"--format", "csv", "-j2", root});
    EXPECT_EQ(outcome.status, 1);  // two files failed to load
    const std::vector<std::string> lines = CsvLines(outcome.out);
    // One header and six rows: "notes.txt" is passed over and nothing is listed twice through the
    // link. The check is fatal because fixed indexes into `lines` follow.
    ASSERT_EQ(lines.size(), 7u) << outcome.out;
    EXPECT_TRUE(lines[0].starts_with("file,status,racer,date,track,displayed_time_s,"));
    const std::vector<std::string> expected = {
        Path("A.DAT") + ",ok",
        Path("b.dat") + ",ok",
        Path("broken.dat") + ",Wrong file",
        Path("empty.dat") + ",Input file is empty",
        Path("week 2/c.Dat") + ",ok",
        Path("week 2/deep/d.dat") + ",ok",
    };
    // Row i sits at i + 1, behind the header.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(FileAndStatus(lines[i + 1]), expected[i]);
    }
    // A file that fails to load still fills the full width of the table, with its remaining
    // columns left empty, so the rows keep lining up with the header.
    EXPECT_EQ(lines[3], Path("broken.dat") + ",Wrong file,,,,,,,,,,,,,,,,,");
    EXPECT_TRUE(lines[5].ends_with(",2000")) << lines[5];  // frames read
    // The whole error text is compared, so the messages must come in the order of the rows even
    // though two jobs share the work.
    EXPECT_EQ(outcome.err, "kolvari-dat: " + Path("broken.dat") +
                               ": Wrong file (the file ends inside the racer's name, at byte 30)\n"
                               "kolvari-dat: " + Path("empty.dat") + ": Input file is empty\n");
}

TEST_F(KolvariDatBatchTest, OneAndTwoJobsGiveTheSameBytes) {
    for (const char* format : {"csv", "json", "report"}) {
        SCOPED_TRACE(format);
        // The two runs also spell their options differently, apart and joined with "=", so both
        // forms must mean the same. Status 1 is due in both, since the tree holds two files that
        // cannot be loaded.
        const Outcome one = RunTool({"--format", format, "-j", "1", root, Path("notes.txt")});
        const Outcome two = RunTool({"--format=" + std::string(format), "--jobs=2", root, Path("notes.txt")});
        EXPECT_EQ(one.status, 1);
        EXPECT_EQ(two.status, 1);
        // Without this check two empty outputs would pass as equal.
        EXPECT_FALSE(one.out.empty());
        EXPECT_EQ(one.out, two.out);
        EXPECT_EQ(one.err, two.err);
    }
}

TEST_F(KolvariDatBatchTest, JsonLinesParseBackWithTheTablesColumns) {
    const Outcome csv = RunTool({"--format", "csv", Path("b.dat"), Path("empty.dat")});
    const Outcome json = RunTool({"--format", "json", Path("b.dat"), Path("empty.dat")});
    EXPECT_EQ(json.status, 1);
    std::istringstream lines(json.out);
    std::string line;
    // The ordered variant keeps the keys as they were written. The default json type sorts them by
    // name, and the comparison with the CSV header would fail.
    std::vector<nlohmann::ordered_json> objects;
    while (std::getline(lines, line)) {
        // Each line must be a complete object by itself; parse throws on anything else, which
        // fails the test.
        objects.push_back(nlohmann::ordered_json::parse(line));
    }
    ASSERT_EQ(objects.size(), 2u);
    const std::vector<std::string> table = CsvLines(csv.out);
    ASSERT_EQ(table.size(), 3u);
    // The same keys as the CSV header, the same texts and numbers as its row.
    std::string header;
    // The object is turned back into a CSV row. Strings are taken without their JSON quotes, other
    // values in their JSON spelling.
    std::string row;
    for (const auto& [key, value] : objects[0].items()) {
        // Appended piece by piece: mingw's g++ 12 warns (-Wrestrict) about
        // a literal + a temporary string.
        header += header.empty() ? "" : ",";
        header += key;
        row += row.empty() ? "" : ",";
        row += value.is_string() ? value.get<std::string>() : value.dump();
    }
    EXPECT_EQ(header, table[0]);
    EXPECT_EQ(objects[0]["status"], "ok");
    EXPECT_EQ(objects[1]["status"], "Input file is empty");
    // Where the CSV row of a failed file has an empty field, the JSON object keeps the key and
    // gives null.
    EXPECT_TRUE(objects[1]["frames"].is_null());
    // nlohmann writes 113.58 back as 113.58 but 6.00 as 6.0, 0.41 as 0.41:
    // compare the row with the numbers parsed rather than as text.
    std::istringstream expectedFields(table[1]);
    std::istringstream gotFields(row);
    for (std::string expected, got; std::getline(expectedFields, expected, ',') && std::getline(gotFields, got, ',');) {
        // Only fields made up of number characters go through stod, where "6.00" and "6.0" are
        // equal; a path or racer name is compared as text. The cast matters because isdigit is
        // undefined for negative char values.
        if (!expected.empty() && (std::isdigit(static_cast<unsigned char>(expected[0])) || expected[0] == '-') &&
            expected.find_first_not_of("0123456789.-e+") == std::string::npos) {
            EXPECT_EQ(std::stod(expected), std::stod(got));
        } else {
            EXPECT_EQ(expected, got);
        }
    }
}

TEST_F(KolvariDatBatchTest, RacerNamesWithCommasQuotesAndLineBreaksAreQuoted) {
    // The name holds what CSV must quote: a comma, quotes and a line break. Its byte F6 is a
    // single-byte "ö", which the table must give as the UTF-8 pair C3 B6.
    testing::MakeSyntheticRide({.frames = 400}).Name("Doe, \"JD\"\r\nJ\xF6rg").WriteTo(Path("named.dat"));
    const Outcome outcome = RunTool({"--format", "csv", Path("named.dat")});
    EXPECT_EQ(outcome.status, 0);
    // CsvLines would split this row inside the name, so the raw text is searched instead. The
    // field is quoted as a whole, its inner quotes are doubled, and the ",20" after it is the
    // start of the date column.
    EXPECT_NE(outcome.out.find("\r\n" + Path("named.dat") + ",ok,\"Doe, \"\"JD\"\"\r\nJ\xC3\xB6rg\",20"),
              std::string::npos)
        << outcome.out;
}

TEST_F(KolvariDatBatchTest, TheTableGoesToTheOutputFileAndItsNumbersIgnoreTheLocale) {
    const std::string table = folder.File("table.csv");
    // This run gets a decimal comma and the printed one below a point; equal bytes show that the
    // separator does not reach the table.
    const Outcome toFile = RunTool({"--format", "csv", "-o", table, Path("b.dat"), Path("A.DAT")}, ',');
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, "");
    const Outcome printed = RunTool({"--format", "csv", Path("b.dat"), Path("A.DAT")}, '.');
    EXPECT_EQ(ReadBytes(table), printed.out);
    // One race file is a table too.
    EXPECT_EQ(CsvLines(RunTool({"--format", "csv", Path("b.dat")}).out).size(), 2u);
}

TEST_F(KolvariDatBatchTest, OneRaceFileInAFolderGivesTodaysReport) {
    const std::string alone = folder.File("alone");
    std::filesystem::create_directory(alone);
    // The folder lies outside `root` and holds just this one file. The output must equal that for
    // the named file, so a folder with one race gets no "==> path <==" heading.
    std::filesystem::copy_file(Path("b.dat"), JoinPath(alone, "only.dat"));
    const Outcome fromFolder = RunTool({alone});
    const Outcome named = RunTool({JoinPath(alone, "only.dat")});
    EXPECT_EQ(fromFolder.status, 0);
    EXPECT_EQ(fromFolder.out, named.out);
    EXPECT_TRUE(fromFolder.out.starts_with("Data of race of SynthRider on ")) << fromFolder.out;
}

TEST_F(KolvariDatBatchTest, ExitStatuses) {
    const std::string missing = Path("missing.dat");
    const std::string table = folder.File("t.csv");
    // Status 0 means that everything worked, 1 that a race file or the output file failed, and 2
    // that the command line was refused. "week 2" gives 0 although it holds the link up: following
    // that would reach the empty and the broken file and turn the status into 1.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string errStart;
    } cases[] = {
        {{Path("b.dat"), Path("A.DAT")}, 0, ""},
        {{"--format", "json", Path("week 2")}, 0, ""},
        {{"--format", "csv", Path("b.dat"), missing}, 1,
         "kolvari-dat: " + missing + ": Cannot open input file (No such file or directory)\n"},
        {{"--format", "csv", "-o", folder.File("no/such/t.csv"), Path("b.dat")}, 1,
         "kolvari-dat: Can't create file " + folder.File("no/such/t.csv") + "\n"},
        {{"-o", table, Path("b.dat"), Path("A.DAT")}, 2,
         "kolvari-dat: several race files cannot share one report file: use --format csv or json\n"},
        {{"--format", "csv", "-o", Path("A.DAT"), root}, 2,
         "kolvari-dat: the output file " + Path("A.DAT") + " is one of the race files\n"},
        {{"-j", "0", root}, 2,
         "kolvari-dat: the number of jobs must be a whole number from 1 to 1024, not '0'\n"},
        {{"--format", "xml", root}, 2, "kolvari-dat: unknown format 'xml' (report, csv, json or html)\n"},
        {{"--format"}, 2, "kolvari-dat: option '--format' needs a format (report, csv, json or html)\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.arguments.back());
        const Outcome outcome = RunTool(test.arguments);
        EXPECT_EQ(outcome.status, test.status);
        EXPECT_TRUE(outcome.err.starts_with(test.errStart)) << outcome.err;
        // Every text starts with an empty string, so a case that expects no errors needs this
        // exact check.
        if (test.errStart.empty()) {
            EXPECT_EQ(outcome.err, "");
        }
        // A refused command line must be noticed before the first row is printed.
        if (test.status == 2) {
            EXPECT_EQ(outcome.out, "");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(table));
    // "A.DAT" was named as output file in one case. Rebuilding the same 900-frame ride gives the
    // bytes it must still have.
    EXPECT_EQ(ReadBytes(Path("A.DAT")), testing::MakeSyntheticRide({.frames = 900}).Bytes());
}

TEST(ParseOptions, TakesTheOptionsInTheirForms) {
    // A job count of 0 stands for none given. The later cases pin down that "--" turns what
    // follows into paths, that a lone "-" is a path too, and that the last of two formats wins.
    const struct {
        std::vector<std::string> arguments;
        Format format;
        unsigned jobs;
        bool quiet;
        std::string reportPath;
        std::vector<std::string> paths;
    } cases[] = {
        {{"a.dat"}, Format::Report, 0, false, "", {"a.dat"}},
        {{"--format", "csv", "-j2", "a", "b"}, Format::Csv, 2, false, "", {"a", "b"}},
        {{"--format=json", "-j", "16", "--quiet", "a"}, Format::Json, 16, true, "", {"a"}},
        {{"-q", "--jobs=3", "--format=report", "-oT", "a"}, Format::Report, 3, true, "T", {"a"}},
        {{"--jobs", "1", "--", "-j", "--quiet"}, Format::Report, 1, false, "", {"-j", "--quiet"}},
        {{"-", "x", "--format", "csv", "--format", "json"}, Format::Json, 0, false, "", {"-", "x"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.arguments.front());
        const Options command = ParseOptions(test.arguments);
        EXPECT_EQ(command.action, Options::Action::Run) << command.error;
        EXPECT_EQ(command.format, test.format);
        EXPECT_EQ(command.jobs, test.jobs);
        EXPECT_EQ(command.quiet, test.quiet);
        EXPECT_EQ(command.reportPath, test.reportPath);
        EXPECT_EQ(command.paths, test.paths);
    }
}

}  // namespace
}  // namespace kolvari::cli
