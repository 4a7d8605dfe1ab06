/*
 * Pins the exact bytes of the CSV output: first when a single field is quoted, then how the header
 * and a whole row are joined and ended.
 */
#include "batch/csv_line.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvari::batch {
namespace {

// A comma, a quote, CR or LF brings quotes around the field, and inner quotes are doubled: a lone
// " becomes four, two around it and two for itself. Semicolons, spaces and UTF-8 bytes stay bare.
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
    EXPECT_EQ(CsvHeaderLine(),
              "file,status,racer,date,track,displayed_time_s,start_time_s,total_time_s,lag_after_finish_s,"
              "recording_time_s,checkpoint_1_time_s,route_length_m,average_speed_kmh,max_speed_kmh,"
              "distance_breaks_before_finish,distance_breaks_after_finish,speed_breaks_before_finish,"
              "speed_breaks_after_finish,frames\r\n");
    TableRow row;
    row[0] = {TableField::Kind::Text, "a,b.dat"};
    row[1] = {TableField::Kind::Text, "Wrong file"};
    // Index 18 is the last of the 19 columns. The 16 untouched fields between it and index 1 come
    // out empty but keep their commas.
    row[18] = {TableField::Kind::Number, "7"};
    EXPECT_EQ(CsvLine(row), "\"a,b.dat\",Wrong file,,,,,,,,,,,,,,,,,7\r\n");
}

}  // namespace
}  // namespace kolvari::batch
