#include "batch/table_row.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kolvari::batch {
namespace {

TEST(ShortestFloatText, IsTheShortestTextThatReadsBackToTheSameFloat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},  // the double nearest 0.1f would be 0.10000000149011612
        {1432.125f, "1432.125"},
        {1.0f / 3.0f, "0.33333334"},
        {2142.262f, "2142.262"},
        {100.0f, "100"},
        {16777216.0f, "16777216"},
        {1e10f, "1e+10"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-67.65631f, "-67.65631"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const std::string text = ShortestFloatText(test.value);
        EXPECT_EQ(text, test.text);
        if (!std::isfinite(test.value)) {
            continue;
        }
        // Read back as a float, and as a double narrowed to float as JSON
        // readers and spreadsheets do: the same bits either way.
        float asFloat = 0;
        double asDouble = 0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), asFloat).ec, std::errc());
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), asDouble).ec, std::errc());
        EXPECT_EQ(std::bit_cast<std::uint32_t>(asFloat), std::bit_cast<std::uint32_t>(test.value));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(asDouble)), std::bit_cast<std::uint32_t>(test.value));
    }
}

TEST(SecondsText, IsTheTicksWithTwoDecimalsAndNoPadding) {
    EXPECT_EQ(SecondsText(11358), "113.58");
    EXPECT_EQ(SecondsText(301), "3.01");
    EXPECT_EQ(SecondsText(0), "0.00");
    EXPECT_EQ(SecondsText(-5), "-0.05");
    EXPECT_EQ(SecondsText(-2147483647 - 1), "-21474836.48");
    EXPECT_EQ(SecondsText(2147483647), "21474836.47");
}

TEST(IsoDateText, IsYearMonthDayWithLeadingZeros) {
    EXPECT_EQ(IsoDateText(0.0), "1899-12-30");
    EXPECT_EQ(IsoDateText(38053.75), "2004-03-07");
    EXPECT_EQ(IsoDateText(40902.0), "2011-12-25");
}

TEST(MakeTableRow, AFailedLoadKeepsOnlyTheFileAndItsStatus) {
    RaceSummary partial;  // what a "Wrong file" may leave behind
    partial.RacerName = "Half";
    partial.RecordingTicks = 500;
    LoadOutcome outcome;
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
