/*
 * Checks ReportRace against report lines written out by hand. An empty path sends the twenty lines
 * to the result list; any other path used here sends them to a file, and the list then gets a
 * single line saying how that went. The expected text is compared whole for a complete race and
 * for a default summary, while a table of small changes to the complete race probes rounding,
 * wraparound, dates and the decimal separator one line at a time. The last tests cover replacing a
 * file, failing to create one and failing to write one.
 */
#include "report/report_race.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/collecting_result_list.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using CollectedLines = testing::CollectingResultList;

// The ends of the 32-bit range, which the cases further down use to push tick and break
// differences past it.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// A race of 7 March 2004, 14:22, by RIDER on an unknown track.
RaceSummary ExampleRace() {
    RaceSummary summary;
    summary.RacerName = "RIDER";
    // Whole days count from 1899/12/30, so 38053 is 2004/3/7; the fraction is the time of day, 862
    // of 1440 minutes. The report prints only the date.
    summary.FileDate = 38053.0 + (14.0 * 60.0 + 22.0) / 1440.0;
    summary.TrackName = "not identified";
    // Ticks are hundredths of a second: 7512 is printed as 75.12.
    summary.RecordingTicks = 7512;
    // The start time is this less the fixed lag of 301 ticks: 342 - 301 = 41, printed as 0.41. A
    // summary left at zero therefore shows -3.01.
    summary.StartTick = 342;
    // Reported relative to the start: 3598 - 342 = 3256, or 32.56.
    summary.CheckpointTick = 3598;
    // Three lines depend on this: displayed time 7260 - 342 = 6918, total time 7260 - 301 = 6959,
    // and lag after finish 7512 - 7260 = 252.
    summary.FinishTick = 7260;
    // Exact in a float, so it lies precisely halfway between two hundredths and must come out as
    // 1432.13, not 1432.12.
    summary.RouteLength = 1432.125f;
    summary.AverageSpeed = 74.086075f;
    summary.MaxSpeed = 98.5f;
    // The total, not the count after the finish: the report shows 2 before and 3 - 2 = 1 after, as
    // "2/1".
    summary.DistanceBreaks = 3;
    summary.DistanceBreaksBeforeFinish = 2;
    summary.SpeedBreaks = 0;
    summary.SpeedBreaksBeforeFinish = 0;
    return summary;
}

// Written out by hand, tabs and spaces as they must stand.
const std::vector<std::string> kExampleRaceLines = {
    "Data of race of RIDER on 2004/3/7",
    "Track: not identified",
    "",
    "Displayed time:\t\t\t\t   69.18",
    "Start time:\t\t\t\t    0.41",
    "Total time:\t\t\t\t   69.59",
    "",
    "Lag before start:\t\t\t    3.01",
    "Lag after finish:\t\t\t    2.52",
    "Recording time:\t\t\t\t   75.12",
    "",
    "Checkpoint 1 time:\t\t\t   32.56",
    "Checkpoint 2 time:\t\t\t     n/a",
    "",
    "Length of the route till finish, m:\t 1432.13",
    "Average speed, km/h:\t\t\t   74.09",
    "Maximum speed, km/h:\t\t\t   98.50",
    "",
    "Distance breaks before/after finish:\t     2/1",
    "Speed breaks before/after finish:\t     0/0",
};

// The report of a summary no race file was ever read into.
const std::vector<std::string> kInitialSummaryLines = {
    "Data of race of  on 1899/12/30",
    "Track: ",
    "",
    "Displayed time:\t\t\t\t    0.00",
    "Start time:\t\t\t\t   -3.01",
    "Total time:\t\t\t\t   -3.01",
    "",
    "Lag before start:\t\t\t    3.01",
    "Lag after finish:\t\t\t    0.00",
    "Recording time:\t\t\t\t    0.00",
    "",
    "Checkpoint 1 time:\t\t\t    0.00",
    "Checkpoint 2 time:\t\t\t     n/a",
    "",
    "Length of the route till finish, m:\t    0.00",
    "Average speed, km/h:\t\t\t    0.00",
    "Maximum speed, km/h:\t\t\t    0.00",
    "",
    "Distance breaks before/after finish:\t     0/0",
    "Speed breaks before/after finish:\t     0/0",
};

// The last line gets its line break too, and an empty line becomes a bare "\r\n".
std::string AsReportFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The lines are pointed to, not owned, so they must outlive the case; both sets are constants at
// namespace scope. The file size is counted apart from them, so a slip in the hand-written text
// does not go unnoticed.
struct ExampleCase {
    const char* what;
    RaceSummary summary;
    const std::vector<std::string>* lines;
    std::size_t fileSize;
};

const std::vector<ExampleCase>& Examples() {
    // The sizes differ by 17 bytes: 14 for the track name, 5 for the racer's name, less 2 for the
    // shorter date. The numbers add nothing, being padded to the same width.
    static const std::vector<ExampleCase> examples = {
        {"a complete race", ExampleRace(), &kExampleRaceLines, 501},
        {"the initial summary", RaceSummary {}, &kInitialSummaryLines, 484},
    };
    return examples;
}

// Takes the first list by value, so appending to it leaves the caller's own list alone.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(ReportRaceTest, WithoutPathAppendsTheTwentyLinesAfterThoseThere) {
    for (const ExampleCase& example : Examples()) {
        SCOPED_TRACE(example.what);
        CollectedLines results;
        // A line already in the list shows that the report is added after it and neither clears
        // nor overwrites the list.
        results.AddLine("shown before");
        ReportRace(example.summary, "", results, '.');
        EXPECT_EQ(results.lines, Joined({"shown before"}, *example.lines));
    }
}

TEST(ReportRaceTest, WritesTheReportFileByteForByteThenSaysTimesSaved) {
    TempFolder folder;
    for (const ExampleCase& example : Examples()) {
        SCOPED_TRACE(example.what);
        // Both examples use the same path, so the second report of 484 bytes also has to replace
        // the first one of 501 without leaving its tail.
        const std::string path = folder.File("report.txt");
        CollectedLines results;
        results.AddLine("shown before");
        ReportRace(example.summary, path, results, '.');

        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes, AsReportFile(*example.lines));
        EXPECT_EQ(bytes.size(), example.fileSize);
        // With a path, none of the report's lines may reach the list. The message ends in a lone
        // carriage return, which is part of the expected text.
        EXPECT_EQ(results.lines, (std::vector<std::string> {"shown before", "Times Saved\r"}));
    }
}

// One field of the example race changed, and the one line that shows it.
struct LineCase {
    const char* what;
    // Applied to a fresh example race; fields it leaves alone keep their example values, and those
    // still enter the differences. The comma cases change nothing.
    std::function<void(RaceSummary&)> change;
    std::size_t lineNumber;  // 1 to 20
    std::string line;
    char separator = '.';
};

// Halves are judged on the value the float really holds: 0.125 is exact and goes up to 0.13, but
// 2.675f is stored slightly below 2.675 and gives 2.67. The sign is settled after rounding, so
// -0.004 prints as 0.00. For dates, the whole part alone picks the day: -1.25 is day -1,
// 1899/12/29, where rounding down would give the 28th.
TEST(ReportRaceTest, LinesAtTheEdgesOfTheirFormats) {
    // This and the next constant must stay constexpr: the lambdas below capture nothing and can
    // read a local float only because it is usable in constant expressions.
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<LineCase> cases = {
        // Float32 values: exact value, halves away from zero.
        {"route exactly halfway goes up", [](RaceSummary& s) { s.RouteLength = 1432.125f; }, 15,
         "Length of the route till finish, m:\t 1432.13"},
        {"negative half goes down", [](RaceSummary& s) { s.RouteLength = -1432.125f; }, 15,
         "Length of the route till finish, m:\t-1432.13"},
        {"small halves", [](RaceSummary& s) { s.AverageSpeed = 0.125f; }, 16, "Average speed, km/h:\t\t\t    0.13"},
        {"small negative halves", [](RaceSummary& s) { s.AverageSpeed = -0.125f; }, 16,
         "Average speed, km/h:\t\t\t   -0.13"},
        {"a half whose even neighbour lies below", [](RaceSummary& s) { s.AverageSpeed = 0.625f; }, 16,
         "Average speed, km/h:\t\t\t    0.63"},
        {"a negative half whose even neighbour lies nearer zero",
         [](RaceSummary& s) { s.AverageSpeed = -2.625f; }, 16, "Average speed, km/h:\t\t\t   -2.63"},
        {"the float nearest 0.005 lies below the half", [](RaceSummary& s) { s.AverageSpeed = 0.005f; }, 16,
         "Average speed, km/h:\t\t\t    0.00"},
        {"the float nearest 2.675 lies below the half", [](RaceSummary& s) { s.AverageSpeed = 2.675f; }, 16,
         "Average speed, km/h:\t\t\t    2.67"},
        {"rounding carries into the units", [](RaceSummary& s) { s.MaxSpeed = 0.995f; }, 17,
         "Maximum speed, km/h:\t\t\t    1.00"},
        {"rounding carries into a new digit", [](RaceSummary& s) { s.MaxSpeed = 9999.99609375f; }, 17,
         "Maximum speed, km/h:\t\t\t10000.00"},
        {"negative zero has no sign", [](RaceSummary& s) { s.AverageSpeed = -0.0f; }, 16,
         "Average speed, km/h:\t\t\t    0.00"},
        {"a negative value rounding to zero has no sign", [](RaceSummary& s) { s.AverageSpeed = -0.004f; }, 16,
         "Average speed, km/h:\t\t\t    0.00"},
        {"the smallest negative float has no sign",
         [](RaceSummary& s) { s.AverageSpeed = -std::numeric_limits<float>::denorm_min(); }, 16,
         "Average speed, km/h:\t\t\t    0.00"},
        {"wider than eight follows the tab directly", [](RaceSummary& s) { s.RouteLength = 123456.78f; }, 15,
         "Length of the route till finish, m:\t123456.78"},
        {"the largest float in full", [](RaceSummary& s) { s.MaxSpeed = std::numeric_limits<float>::max(); }, 17,
         "Maximum speed, km/h:\t\t\t340282346638528859811704183484516925440.00"},
        {"the most negative float in full",
         [](RaceSummary& s) { s.MaxSpeed = -std::numeric_limits<float>::max(); }, 17,
         "Maximum speed, km/h:\t\t\t-340282346638528859811704183484516925440.00"},
        {"infinity", [](RaceSummary& s) { s.MaxSpeed = inf; }, 17, "Maximum speed, km/h:\t\t\t     INF"},
        {"negative infinity", [](RaceSummary& s) { s.MaxSpeed = -inf; }, 17, "Maximum speed, km/h:\t\t\t    -INF"},
        {"not a number", [](RaceSummary& s) { s.AverageSpeed = nan; }, 16, "Average speed, km/h:\t\t\t     NAN"},
        {"not a number never has a sign", [](RaceSummary& s) { s.AverageSpeed = -nan; }, 16,
         "Average speed, km/h:\t\t\t     NAN"},

        // Tick differences: 32-bit, wrapping around.
        {"start before the first frame", [](RaceSummary& s) { s.StartTick = 296; }, 5,
         "Start time:\t\t\t\t   -0.05"},
        {"displayed time wraps around",
         [](RaceSummary& s) {
             // 1 - (-2147483648) is 2147483649, one more than 2^31; less 2^32 it becomes
             // -2147483647, printed as -21474836.47.
             s.StartTick = kInt32Min;
             s.FinishTick = 1;
         },
         4, "Displayed time:\t\t\t\t-21474836.47"},
        {"lag after finish wraps around",
         [](RaceSummary& s) {
             // 2147483647 - (-1) is exactly 2^31, which wraps to the most negative value.
             s.RecordingTicks = kInt32Max;
             s.FinishTick = -1;
         },
         9, "Lag after finish:\t\t\t-21474836.48"},
        {"most negative recording", [](RaceSummary& s) { s.RecordingTicks = kInt32Min; }, 10,
         "Recording time:\t\t\t\t-21474836.48"},
        {"largest recording", [](RaceSummary& s) { s.RecordingTicks = kInt32Max; }, 10,
         "Recording time:\t\t\t\t21474836.47"},
        {"no checkpoint time", [](RaceSummary& s) { s.CheckpointTick = 0; }, 12,
         "Checkpoint 1 time:\t\t\t    0.00"},
        {"checkpoint before the start", [](RaceSummary& s) { s.CheckpointTick = 300; }, 12,
         "Checkpoint 1 time:\t\t\t   -0.42"},

        // Break counts: "%4d/%1d", never cut, the after-count wrapping around.
        {"before-count wider than four",
         [](RaceSummary& s) {
             // Total and before-count are equal so that the after-count is 0. Two fixed spaces
             // stand between the tab and the four-wide field, which is why they remain when five
             // digits overflow it.
             s.DistanceBreaks = 12345;
             s.DistanceBreaksBeforeFinish = 12345;
         },
         19, "Distance breaks before/after finish:\t  12345/0"},
        {"negative before-count in four",
         [](RaceSummary& s) {
             // The after-count is 10 - (-1) = 11, and the minus sign takes up one of the four
             // places of the before-count.
             s.SpeedBreaks = 10;
             s.SpeedBreaksBeforeFinish = -1;
         },
         20, "Speed breaks before/after finish:\t    -1/11"},
        {"after-count wraps around",
         [](RaceSummary& s) {
             // One less than the most negative value wraps to the largest, 2147483647.
             s.SpeedBreaks = kInt32Min;
             s.SpeedBreaksBeforeFinish = 1;
         },
         20, "Speed breaks before/after finish:\t     1/2147483647"},
        {"most negative counts",
         [](RaceSummary& s) {
             // 0 - (-2147483648) does not fit in 32 bits and wraps back to -2147483648, so both
             // counts print alike.
             s.DistanceBreaks = 0;
             s.DistanceBreaksBeforeFinish = kInt32Min;
         },
         19, "Distance breaks before/after finish:\t  -2147483648/-2147483648"},

        // Header: names unconverted, the date as year/month/day.
        {"date of Christmas 2011", [](RaceSummary& s) { s.FileDate = 40902.75; }, 1,
         "Data of race of RIDER on 2011/12/25"},
        {"time of day before 1899 counts away from zero", [](RaceSummary& s) { s.FileDate = -1.25; }, 1,
         "Data of race of RIDER on 1899/12/29"},
        {"year zero-filled to four digits", [](RaceSummary& s) { s.FileDate = -681813.0; }, 1,
         "Data of race of RIDER on 0033/4/3"},
        {"year of five digits", [](RaceSummary& s) { s.FileDate = 2958466.0; }, 1,
         "Data of race of RIDER on 10000/1/1"},
        {"year before year zero", [](RaceSummary& s) { s.FileDate = -693960.0; }, 1,
         "Data of race of RIDER on -0001/12/31"},
        {"empty name gives two spaces",
         [](RaceSummary& s) { s.RacerName.clear(); }, 1, "Data of race of  on 2004/3/7"},
        {"8-bit name bytes pass unchanged", [](RaceSummary& s) { s.RacerName = "J\xE9r\xF4me\t\x01"; }, 1,
         "Data of race of J\xE9r\xF4me\t\x01 on 2004/3/7"},
        {"empty track keeps its trailing space", [](RaceSummary& s) { s.TrackName.clear(); }, 2, "Track: "},

        // A comma as the regional decimal separator.
        {"comma in a tick value", [](RaceSummary&) {}, 4, "Displayed time:\t\t\t\t   69,18", ','},
        {"comma in the fixed lag", [](RaceSummary&) {}, 8, "Lag before start:\t\t\t    3,01", ','},
        {"comma in a float value", [](RaceSummary&) {}, 15, "Length of the route till finish, m:\t 1432,13",
         ','},
        {"comma after a negative zero value", [](RaceSummary& s) { s.AverageSpeed = -0.0f; }, 16,
         "Average speed, km/h:\t\t\t    0,00", ','},
    };
    for (const LineCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Built anew for every case, so that no change carries over into the next.
        RaceSummary summary = ExampleRace();
        test.change(summary);
        CollectedLines results;
        ReportRace(summary, "", results, test.separator);
        // Must be an ASSERT: it leaves the test when lines are missing, before the next statement
        // indexes the list.
        ASSERT_EQ(results.lines.size(), 20u);
        EXPECT_EQ(results.lines[test.lineNumber - 1], test.line);
    }
}

TEST(ReportRaceTest, ReplacesAnExistingFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("report.txt");
    // Longer than the 501 bytes of the report, so writing over the start without cutting the file
    // would leave x's at the end.
    WriteBytes(path, std::string(4000, 'x'));
    CollectedLines results;
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its arguments.
    EXPECT_EQ(ReportRace(ExampleRace(), path, results, '.'), (FileWriteOutcome {FileWriteStatus::Written, path}));
    EXPECT_EQ(ReadBytes(path), AsReportFile(kExampleRaceLines));
    EXPECT_EQ(results.lines, (std::vector<std::string> {"Times Saved\r"}));
}

// The list must gain the failure line alone, with neither report lines nor "Times Saved". The
// cause is added in brackets only when the path is a folder; a missing parent gives the plain
// line.
TEST(ReportRaceTest, AFileThatCannotBeCreatedGetsOnlyItsLine) {
    TempFolder folder;
    const struct {
        const char* what;
        std::string path;
        CreateFailure why;
        const char* cause;
    } cases[] = {
        {"folder that does not exist", folder.File("missing") + "/report.txt", CreateFailure::Other, ""},
        {"a folder itself", folder.Path().string(), CreateFailure::IsAFolder, " (is a folder)"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        CollectedLines results;
        results.AddLine("shown before");
        EXPECT_EQ(ReportRace(ExampleRace(), test.path, results, '.'),
                  (FileWriteOutcome {FileWriteStatus::CannotCreate, test.path, test.why}));
        EXPECT_EQ(results.lines, (std::vector<std::string> {"shown before", "Can't create file " + test.path + test.cause}));
    }
    // A failed report leaves nothing behind: the missing folder is not created, and no partial
    // file stands in the existing one.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// /dev/full can be opened but refuses every write for want of space, so creation succeeds and the
// failure comes later. Where output is buffered, a report this short may not meet the error until
// it is flushed or closed, and even then success must not be announced.
TEST(ReportRaceTest, AFailedWriteIsReportedNotSaved) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    CollectedLines results;
    results.AddLine("shown before");
    EXPECT_EQ(ReportRace(ExampleRace(), "/dev/full", results, '.'),
              (FileWriteOutcome {FileWriteStatus::CannotWrite, "/dev/full"}));
    EXPECT_EQ(results.lines, (std::vector<std::string> {"shown before", "Can't write file /dev/full"}));
}

}  // namespace
}  // namespace kolvari
