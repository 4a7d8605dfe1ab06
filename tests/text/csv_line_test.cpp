/*
 * Checks how CSV lines are written: the quoting of a field, header and row lines with their CR LF
 * ending, and the apostrophe put before text that a spreadsheet would take for a formula. Rows are
 * arrays of TableField, built from text or numbers, and the guard applies to the text fields but
 * not to the numbers.
 */
#include "text/csv_line.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace kolvari {
namespace {

// A comma, double quote, CR or LF forces quotes, and quotes inside are doubled: a lone quote
// becomes four, two around it and two for itself.
TEST(CsvField, IsQuotedOnlyWhenItMustBe) {
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"", ""},
        {"SynthRider", "SynthRider"},
        {"with space", "with space"},
        {"Doe, John", "\"Doe, John\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"crlf\r\n", "\"crlf\r\n\""},
        {"semi;colon'tick", "semi;colon'tick"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(CsvField(test.text), test.field);
    }
}

TEST(CsvLine, HeaderAndRowsEndInCrLf) {
    const std::array<std::string_view, 4> columns = {"file", "status", "time_s", "frames"};
    EXPECT_EQ(CsvHeaderLine(columns), "file,status,time_s,frames\r\n");
    // Elements left unset are written as empty fields: 2 to 17 here, hence 17 commas between the
    // status and the 7.
    std::array<TableField, 19> row;
    row[0] = TextField("a,b.dat");
    row[1] = TextField("Wrong file");
    row[18] = WholeField(7);
    EXPECT_EQ(CsvLine(row), "\"a,b.dat\",Wrong file,,,,,,,,,,,,,,,,,7\r\n");
    const std::array<TableField, 4> numbers = {ShortestField(-0.0f),
                                               ShortestField(-std::numeric_limits<double>::infinity()),
                                               NumberField("12.50"), TableField {}};
    EXPECT_EQ(CsvLine(numbers), "-0,-inf,12.50,\r\n");
}

// The apostrophe goes in before the quoting, so it stands inside the quotes. A leading tab or CR
// calls for it as well, a leading line feed does not.
TEST(CsvLine, TextThatASpreadsheetWouldRunGetsAnApostrophe) {
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1+1", "'+1+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"-", "'-"},
        {"'=1", "'=1"},              // already starts with an apostrophe
        {"a=1", "a=1"},              // only the first character counts
        {" =1", " =1"},
        {"\n=1", "\"\n=1\""},       // a quoted field starting with a line feed
        {"", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const std::array<TableField, 2> row = {TextField(test.text), NumberField("-1.5")};
        // Numbers keep their sign.
        EXPECT_EQ(CsvLine(row), test.field + ",-1.5\r\n");
    }
}

}  // namespace
}  // namespace kolvari
