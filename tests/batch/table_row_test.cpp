/*
 * Pins the table's columns from three sides: the CSV header line, the date text, and the row
 * MakeTableRow builds from a file name, a LoadOutcome and a RaceSummary. The row tests compare
 * cells by index and name the column from kTableColumns when one differs, so header and row have
 * to keep the same order. A cell's kind is checked apart from its text, because an absent cell and
 * an empty text read alike.
 */
#include "batch/table_row.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>

#include "text/csv_line.h"

namespace kolvari::batch {
namespace {

TEST(TableColumns, AreTheCsvHeader) {
    EXPECT_EQ(CsvHeaderLine(kTableColumns),
              "file,status,racer,date,track,displayed_time_s,start_time_s,total_time_s,lag_after_finish_s,"
              "recording_time_s,checkpoint_1_time_s,route_length_m,average_speed_kmh,max_speed_kmh,"
              "distance_breaks_before_finish,distance_breaks_after_finish,speed_breaks_before_finish,"
              "speed_breaks_after_finish,frames\r\n");
}

TEST(IsoDateText, IsYearMonthDayWithLeadingZeros) {
    // The value counts days from 1899-12-30, and the fraction is the time of day: 38053.75 is six
    // in the evening of day 38053, and the date drops the .75.
    EXPECT_EQ(IsoDateText(0.0), "1899-12-30");
    EXPECT_EQ(IsoDateText(38053.75), "2004-03-07");
    EXPECT_EQ(IsoDateText(40902.0), "2011-12-25");
}

TEST(MakeTableRow, AFailedLoadKeepsOnlyTheFileAndItsStatus) {
    RaceSummary partial;  // what a "Wrong file" may leave behind
    partial.RacerName = "Half";
    partial.RecordingTicks = 500;
    LoadOutcome outcome;
    // The status decides, not the summary: the name and the 500 ticks filled in above must not
    // reach the row.
    outcome.status = LoadStatus::WrongFile;
    outcome.frames = 0;
    const TableRow row = MakeTableRow("x.dat", outcome, partial);
    EXPECT_EQ(row[0], (TableField {TableField::Kind::Text, "x.dat"}));
    EXPECT_EQ(row[1], (TableField {TableField::Kind::Text, "Wrong file"}));
    for (std::size_t i = 2; i < row.size(); ++i) {
        EXPECT_EQ(row[i].kind, TableField::Kind::Absent) << kTableColumns[i];
        EXPECT_EQ(row[i].text, "") << kTableColumns[i];
    }
}

TEST(MakeTableRow, GivesTheReportsFiguresInTheColumnsOrder) {
    RaceSummary summary;
    summary.RacerName = "J\xF6rg";
    summary.TrackName = "Track 70";
    summary.FileDate = 38053.75;
    summary.StartTick = 342;
    summary.CheckpointTick = 0;  // none
    summary.FinishTick = 11700;
    summary.RecordingTicks = 12300;
    summary.RouteLength = 2142.262f;
    summary.AverageSpeed = std::numeric_limits<float>::infinity();
    summary.MaxSpeed = 0.1f;
    summary.DistanceBreaks = 3;
    summary.DistanceBreaksBeforeFinish = 1;
    summary.SpeedBreaks = 1;
    summary.SpeedBreaksBeforeFinish = 1;
    LoadOutcome outcome;
    outcome.frames = 12000;

    const TableRow row = MakeTableRow("r.dat", outcome, summary);
    // Ticks are hundredths of a second. Displayed time is (11700 - 342) / 100 = 113.58; start and
    // total count from tick 301, so (342 - 301) / 100 = 0.41 and (11700 - 301) / 100 = 113.99; the
    // lag is (12300 - 11700) / 100 = 6.00. Breaks after the finish are the total less those
    // before: 3 - 1 = 2.
    const std::string expected[] = {"r.dat",    "ok",      "J\xC3\xB6rg", "2004-03-07", "Track 70", "113.58",
                                    "0.41",     "113.99",  "6.00",        "123.00",     "",         "2142.262",
                                    "inf",      "0.1",     "1",           "2",          "1",        "0",
                                    "12000"};
    ASSERT_EQ(std::size(expected), row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i].text, expected[i]) << kTableColumns[i];
    }
    EXPECT_EQ(row[10].kind, TableField::Kind::Absent);  // no checkpoint
    EXPECT_EQ(row[12].kind, TableField::Kind::NonFinite);
    EXPECT_EQ(row[5].kind, TableField::Kind::Number);
    EXPECT_EQ(row[2].kind, TableField::Kind::Text);
}

}  // namespace
}  // namespace kolvari::batch
