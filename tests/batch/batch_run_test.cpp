/*
 * Runs RunBatch over one fixed set of race files and compares the bytes, messages and counts that
 * come out with values worked out separately. The fixture writes the files and keeps their paths
 * in index order; Run collects both streams of one batch, while ExpectedTable loads the same files
 * in a plain loop and ExpectedMessages spells out the load failures. The remaining tests call
 * RunBatch themselves, with their own per-file work, a sink that refuses a write, or a progress
 * line. Files 3, 8 and 11 are the ones that fail to load, so the expected counts and texts depend
 * on SetUp.
 */
#include "batch/batch_run.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/load_race.h"
#include "batch/table_row.h"
#include "race_builder/synthetic_ride.h"
#include "support/temp_folder.h"
#include "text/csv_line.h"
#include "text/json_line.h"

namespace kolvari::batch {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

struct Written {
    BatchOutcome outcome;
    std::string out;
    std::string messages;
};

// Race files of different lengths, with failures among them.
class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 14; ++i) {
            const std::string path = folder.File("race" + std::to_string(i) + ".dat");
            if (i == 3) {
                WriteBytes(path, "");
            } else if (i == 8) {
                // Thirty bytes end inside the racer's name. ExpectedMessages quotes that place and
                // the byte offset, so another length would change the expected text.
                WriteBytes(path, testing::MakeSyntheticRide({.frames = 10}).Bytes().substr(0, 30));
            } else if (i == 11) {
                // not written: cannot be opened
            } else {
                // The frame counts run from 500 for file 0 to 5661 for file 13 and no two are
                // equal, so swapped rows show up in a comparison. The name holds a comma, quotes
                // and a byte above ASCII to put the escaping of the formats to work.
                testing::MakeSyntheticRide({.frames = 500 + 397 * static_cast<std::size_t>(i)})
                    .Name("Rider " + std::to_string(i) + ", \"the\" \xE9")
                    .WriteTo(path);
            }
            // The path is kept even for the file that was not written, so files[i] stays the path
            // of race i.
            files.push_back(path);
        }
    }

    Written Run(OutputFormat format, unsigned jobs) {
        Written written;
        std::ostringstream out;
        std::ostringstream messages;
        BatchSettings settings;
        // The comma is meant for the numbers of reports. The CSV and JSON runs get it too, which
        // shows that it leaves their numbers alone.
        settings.work = WorkFor(format, ',');
        settings.jobs = jobs;
        written.outcome = RunBatch(
            files, settings,
            [&out](std::string_view bytes) {
                out << bytes;
                return true;
            },
            messages, [](const std::string& text) { return "> " + text; });
        written.out = out.str();
        written.messages = messages.str();
        return written;
    }

    // The rows one by one, as a single-threaded loop would make them.
    std::string ExpectedTable(OutputFormat format) const {
        // Only CSV starts with a header line. Any other format takes the JSON branch below, so
        // this helper fits Csv and Json but not Report.
        std::string table = format == OutputFormat::Csv ? CsvHeaderLine(kTableColumns) : "";
        for (const std::string& path : files) {
            RaceSummary summary;
            const LoadOutcome outcome = LoadRaceFile(path, summary);
            const TableRow row = MakeTableRow(path, outcome, summary);
            table += format == OutputFormat::Csv ? CsvLine(row) : JsonLine(kTableColumns, row);
        }
        return table;
    }

    std::string ExpectedMessages() const {
        // The texts stand in index order, whichever load ends first, and each starts with the "> "
        // that Run's callback adds.
        return "> " + files[3] + ": Input file is empty\n> " + files[8] +
               ": Wrong file (the file ends inside the racer's name, at byte 30)\n> " + files[11] +
               ": Cannot open input file (No such file or directory)\n";
    }

    TempFolder folder;
    std::vector<std::string> files;
};

TEST_F(BatchRunTest, WritesTheSameRowsInInputOrderWhateverTheJobs) {
    for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Json}) {
        const std::string expected = ExpectedTable(format);
        for (const unsigned jobs : {1u, 2u, 5u}) {
            SCOPED_TRACE(std::to_string(jobs) + (format == OutputFormat::Csv ? " csv" : " json"));
            const Written written = Run(format, jobs);
            EXPECT_EQ(written.out, expected);
            EXPECT_EQ(written.messages, ExpectedMessages());
            EXPECT_EQ(written.outcome.failedLoads, 3u);
            EXPECT_TRUE(written.outcome.outputWritten);
        }
    }
    // The table's numbers use "." whatever the reports' separator.
    const std::string table = ExpectedTable(OutputFormat::Csv);
    // [^\r]* cannot cross the end of a row, so the status and the two-decimal number must stand in
    // the same row.
    EXPECT_TRUE(std::regex_search(table, std::regex(",ok,[^\r]*,[0-9]+\\.[0-9][0-9],"))) << table;
}

TEST_F(BatchRunTest, ReportsStandUnderTheirPathsSeparatedByAnEmptyLine) {
    const Written one = Run(OutputFormat::Report, 1);
    const Written two = Run(OutputFormat::Report, 2);
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(two.messages, ExpectedMessages());
    EXPECT_TRUE(one.out.starts_with("==> " + files[0] + " <==\nData of race of Rider 0, \"the\" \xE9 on ")) << one.out;
    EXPECT_NE(one.out.find("\n\n==> " + files[1] + " <==\nData of race of Rider 1"), std::string::npos);
    EXPECT_EQ(one.out.find("==> " + files[3] + " <=="), std::string::npos);  // failed: no report
    EXPECT_NE(one.out.find("Lag before start:\t\t\t    3,01\n"), std::string::npos);  // the reports' separator
    // Nothing follows the last report, not even the separator: the output ends with that report's
    // own newline.
    EXPECT_TRUE(one.out.ends_with("/0\n")) << one.out.substr(one.out.size() - 40);
    // File 3 fails, so the reports of files 2 and 4 become neighbours. A separator written for the
    // failed file as well would leave three newlines in a row.
    EXPECT_EQ(one.out.find("\n\n\n"), std::string::npos);
}

// The caller's own work: its header, its texts (none for some files), what
// stands between them, and its messages after each load's own, all in order.
TEST_F(BatchRunTest, TheCallersWorkGoesOutInInputOrderWithItsMessages) {
    BatchSettings settings;
    settings.work.header = "H\n";
    settings.work.between = "--\n";
    // Files 1, 5, 9 and 13 give no text, and 3, 8 and 13 give two messages. So 13 has messages
    // without text, 11 a failed load without notes, and 3 and 8 have both a failed load and notes.
    settings.work.perFile = [](std::size_t index, const std::string& path) {
        FileOutput output;
        RaceSummary summary;
        output.outcome = LoadRaceFile(path, summary);
        if (index % 4 != 1) {
            output.text = "row " + std::to_string(index) + "\n";
        }
        if (index % 5 == 3) {
            output.messages = {"note " + std::to_string(index), "more " + std::to_string(index)};
        }
        return output;
    };
    std::string expected = "H\n";
    std::string expectedMessages;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i % 4 != 1) {
            // The header is two bytes long, so a size above 2 means that a row is already there.
            // Row 0 gets no separator, and rows 0 and 2 have just one between them although file 1
            // gave no text.
            expected += (expected.size() > 2 ? "--\nrow " : "row ") + std::to_string(i) + "\n";
        }
        if (i == 3 || i == 8 || i == 11) {
            expectedMessages += "> failed " + std::to_string(i) + "\n";
        }
        if (i % 5 == 3) {
            expectedMessages += "> note " + std::to_string(i) + "\n> more " + std::to_string(i) + "\n";
        }
    }
    for (const unsigned jobs : {1u, 4u}) {
        settings.jobs = jobs;
        std::ostringstream out;
        std::ostringstream messages;
        const BatchOutcome outcome = RunBatch(
            files, settings,
            [&out](std::string_view bytes) {
                out << bytes;
                return true;
            },
            messages, [this](const std::string& text) {
                // A load failure arrives as the path, ": " and a reason. Putting the index in its
                // place keeps the reasons out of this test; the notes match no path and only get
                // the prefix.
                for (std::size_t i = 0; i < files.size(); ++i) {
                    if (text.starts_with(files[i] + ": ")) {
                        return "> failed " + std::to_string(i);
                    }
                }
                return "> " + text;
            });
        EXPECT_EQ(out.str(), expected) << jobs;
        EXPECT_EQ(messages.str(), expectedMessages) << jobs;
        EXPECT_EQ(outcome.failedLoads, 3u);
    }
}

TEST_F(BatchRunTest, AFailedWriteStopsTheRun) {
    BatchSettings settings;
    settings.work = WorkFor(OutputFormat::Csv, '.');
    settings.jobs = 2;
    int writes = 0;
    std::ostringstream messages;
    // The header and the rows of files 0 to 3 go out; the row of file 4 fails.
    const BatchOutcome outcome = RunBatch(
        files, settings,
        [&writes](std::string_view) {
            ++writes;
            // The header is write 1, so the row of file i is write i + 2 and the refused sixth
            // write is file 4.
            return writes < 6;
        },
        messages, [](const std::string& text) { return text.substr(0, text.find(": ")); });
    EXPECT_FALSE(outcome.outputWritten);
    // Exactly six: the sink is not called again once it has returned false.
    EXPECT_EQ(writes, 6);
    // Files 8 and 11 fail too, but nobody takes their rows: they are not counted or named.
    EXPECT_EQ(outcome.failedLoads, 1u);
    // The callback cuts the text at the first ": ", which leaves the path alone; RunBatch adds the
    // newline.
    EXPECT_EQ(messages.str(), files[3] + "\n");
}

TEST_F(BatchRunTest, AProgressLineIsClearedBeforeEveryMessageAndAtTheEnd) {
    BatchSettings settings;
    settings.work = WorkFor(OutputFormat::Csv, '.');
    settings.jobs = 2;
    settings.showProgress = true;
    std::ostringstream messages;
    // The rows are thrown away, as only the message stream matters here. The number of progress
    // lines is not checked, so the test holds however often one is drawn.
    RunBatch(
        files, settings, [](std::string_view) { return true; }, messages,
        [](const std::string& text) { return "failed " + text; });
    const std::string text = messages.str();
    // Each message starts on a cleared line: after "\r" or at the very start.
    for (std::size_t at = text.find("failed "); at != std::string::npos; at = text.find("failed ", at + 1)) {
        // A newline is accepted as well, because one message may directly follow another. Testing
        // at == 0 first keeps text[at - 1] in range.
        EXPECT_TRUE(at == 0 || text[at - 1] == '\r' || text[at - 1] == '\n') << text;
    }
    EXPECT_TRUE(text.empty() || text.back() == '\r' || text.back() == '\n') << text;
}

}  // namespace
}  // namespace kolvari::batch
