/*
 * Checks that JsonLine turns a row of fields into one JSON object ending in a newline. Each test
 * compares the exact bytes first and then parses the line with nlohmann::json, so both the
 * spelling and the meaning are covered.
 */
#include "text/json_line.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kolvari {
namespace {

constexpr std::array<std::string_view, 6> kColumns = {"name", "time_s", "speed", "count", "none", "bad"};

// Fields pair with kColumns by position. "11.00" must keep its zeros, and both an empty field and
// a NaN become null, as JSON has no NaN.
TEST(JsonLine, KeepsTheColumnsOrderAndWritesNumbersAsTheirText) {
    const std::array<TableField, kColumns.size()> row = {
        TextField("Comma, \"Quote\"\nand \\"),
        NumberField("11.00"),
        ShortestField(2142.262f),
        WholeField(-3),
        TableField {},
        ShortestField(std::numeric_limits<double>::quiet_NaN()),
    };
    const std::string line = JsonLine(kColumns, row);
    EXPECT_EQ(line, "{\"name\":\"Comma, \\\"Quote\\\"\\nand \\\\\",\"time_s\":11.00,\"speed\":2142.262,"
                    "\"count\":-3,\"none\":null,\"bad\":null}\n");
    // ordered_json keeps the keys as written; plain json would sort them and hide a wrong order.
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
    std::size_t i = 0;
    for (const auto& [key, value] : object.items()) {
        ASSERT_LT(i, kColumns.size());
        EXPECT_EQ(key, kColumns[i++]);
    }
    EXPECT_EQ(i, kColumns.size());
    EXPECT_EQ(object["name"], "Comma, \"Quote\"\nand \\");
}

TEST(JsonLine, ReplacesBytesThatAreNotUtf8AndEscapesControls) {
    const std::array<std::string_view, 1> column = {"file"};
    const std::array<TableField, 1> row = {TextField("bad\xFF\x01name.dat")};
    const std::string line = JsonLine(column, row);
    EXPECT_EQ(line, "{\"file\":\"bad\xEF\xBF\xBD\\u0001name.dat\"}\n");
    EXPECT_EQ(nlohmann::json::parse(line)["file"], "bad\xEF\xBF\xBD\x01name.dat");
}

}  // namespace
}  // namespace kolvari
