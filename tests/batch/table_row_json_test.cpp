#include "batch/table_row.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/path_text.h"
#include "text/json_line.h"

namespace kolvari::batch {
namespace {

TableRow LoadedRow(const std::string& racer, float route) {
    RaceSummary summary;
    summary.RacerName = racer;
    summary.TrackName = "Track 01";
    summary.StartTick = 400;
    summary.CheckpointTick = 900;
    summary.FinishTick = 1500;
    summary.RecordingTicks = 1600;
    summary.RouteLength = route;
    summary.AverageSpeed = 0.1f;
    summary.MaxSpeed = std::numeric_limits<float>::quiet_NaN();
    LoadOutcome outcome;
    outcome.frames = 1299;
    return MakeTableRow("races/a \"b\".dat", outcome, summary);
}

TEST(TableRowAsJson, ParsesBackWithTheSameValues) {
    const std::string racer = "Comma, \"Quote\"\nand \x80";  // the last byte: the euro sign
    const float route = 2142.262f;
    const std::string line = JsonLine(kTableColumns, LoadedRow(racer, route));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);  // one line, whatever the texts hold

    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
    ASSERT_TRUE(object.is_object());
    std::size_t i = 0;
    for (const auto& [key, value] : object.items()) {
        ASSERT_LT(i, kTableColumns.size());
        EXPECT_EQ(key, kTableColumns[i++]);
    }
    EXPECT_EQ(i, kTableColumns.size());

    EXPECT_EQ(object["file"], "races/a \"b\".dat");
    EXPECT_EQ(object["status"], "ok");
    EXPECT_EQ(object["racer"], "Comma, \"Quote\"\nand \xE2\x82\xAC");
    EXPECT_EQ(object["displayed_time_s"].get<double>(), 11.0);
    EXPECT_EQ(object["checkpoint_1_time_s"].get<double>(), 5.0);
    EXPECT_EQ(object["frames"].get<std::int64_t>(), 1299);
    EXPECT_TRUE(object["max_speed_kmh"].is_null());  // NaN
    // The float32 figures come back as the same float32.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(object["route_length_m"].get<double>())),
              std::bit_cast<std::uint32_t>(route));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(object["average_speed_kmh"].get<double>())),
              std::bit_cast<std::uint32_t>(0.1f));
    // ... and the line holds them as their shortest float32 text, not the double's.
    EXPECT_NE(line.find("\"route_length_m\":2142.262,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"average_speed_kmh\":0.1,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"displayed_time_s\":11.00,"), std::string::npos) << line;
}

TEST(TableRowAsJson, AFailedLoadHasNullsAndAnyFileNameStaysValidJson) {
    LoadOutcome outcome;
    outcome.status = LoadStatus::Empty;
    // A file name's bytes need not be UTF-8; a control character must be escaped.
    const std::string line = JsonLine(kTableColumns, MakeTableRow("bad\xFF\x01name.dat", outcome, RaceSummary {}));
    const nlohmann::json object = nlohmann::json::parse(line);
#ifdef _WIN32
    EXPECT_EQ(object["file"], PathAsUtf8("bad\xFF\x01name.dat"));  // from the ANSI code page
#else
    EXPECT_EQ(object["file"], "bad\\xff\x01name.dat");  // the byte that is not UTF-8 escaped, so names stay apart
#endif
    EXPECT_EQ(object["status"], "Input file is empty");
    for (std::size_t i = 2; i < kTableColumns.size(); ++i) {
        EXPECT_TRUE(object[std::string(kTableColumns[i])].is_null()) << kTableColumns[i];
    }
}

}  // namespace
}  // namespace kolvari::batch
