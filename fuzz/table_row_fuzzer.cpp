// The table's rows, for a loaded and a failed load of any summary and path,
// as CSV and as JSON Lines: the JSON line read back by nlohmann::json holds
// the row's fields under the columns' names, in order; the CSV line splits by
// RFC 4180 into exactly the header's columns, each the field as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/load_outcome.h"
#include "batch/table_row.h"
#include "byte_cursor.h"
#include "fuzz_check.h"
#include "summary_bytes.h"
#include "text/csv_line.h"
#include "text/json_line.h"
#include "utf8_reference.h"

namespace {

// Decides which of two promises CheckRow holds a JSON text to: the same text back, or U+FFFD in
// place of the bad bytes.
bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = kolvari::fuzz::DecodeAt(text, at).length;
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// The fields of one CSV line (without its CR LF) read by RFC 4180; empty when
// the line is not well formed.
std::vector<std::string> SplitCsv(std::string_view line, bool& wellFormed) {
    // Starts with one field because a line without a comma, even an empty one, still has one
    // column.
    std::vector<std::string> fields(1);
    wellFormed = true;
    std::size_t at = 0;
    // The "<=" gives a line that ends in a comma one more turn at its end, so "a," yields "a" and
    // an empty field.
    while (at <= line.size()) {
        std::string& field = fields.back();
        // A quote opens a quoted field only as the field's first character; inside a bare field it
        // makes the line malformed.
        if (at < line.size() && line[at] == '"') {
            ++at;
            for (;;) {
                if (at >= line.size()) {
                    wellFormed = false;
                    return fields;
                }
                if (line[at] == '"') {
                    // A doubled quote stands for one quote and the field goes on: "a""b" in quotes
                    // reads as a"b. A single one closes the field.
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += line[at++];
            }
        } else {
            while (at < line.size() && line[at] != ',') {
                if (line[at] == '"' || line[at] == '\r' || line[at] == '\n') {
                    wellFormed = false;
                    return fields;
                }
                field += line[at++];
            }
        }
        if (at == line.size()) {
            break;
        }
        // A bare field stops only at a comma or the end, so this catches text after a closing
        // quote, as in "a"b.
        if (line[at] != ',') {
            wellFormed = false;
            return fields;
        }
        ++at;
        // Growing the vector may move its strings, so `field` must not be used after this; the
        // next turn binds it anew.
        fields.emplace_back();
    }
    return fields;
}

// What SplitCsv should give back for a field. A text whose first character a spreadsheet could
// take for a formula gains a leading apostrophe, so =1+2 becomes '=1+2, while a number such as -5
// keeps its sign as it is.
std::string CsvExpected(const kolvari::TableField& field) {
    if (field.kind == kolvari::TableField::Kind::Absent) {
        return "";
    }
    if (field.kind == kolvari::TableField::Kind::Text && !field.text.empty() &&
        std::string_view("=+-@\t\r").find(field.text.front()) != std::string_view::npos) {
        return "'" + field.text;
    }
    return field.text;
}

// Holds one row against both of its written forms. The row itself is the reference, so a
// difference points to the JSON or the CSV writer.
void CheckRow(const kolvari::batch::TableRow& row) {
    const auto& columns = kolvari::batch::kTableColumns;
    const std::string json = kolvari::JsonLine(columns, row);
    FUZZ_CHECK(!json.empty() && json.back() == '\n', "a JSON line ends in LF");
    FUZZ_CHECK(json.find('\n') == json.size() - 1, "a JSON line is one line");
    // With exceptions off, a line that does not parse gives a discarded value, which fails the
    // object check below. The ordered type keeps the keys as written; the default one would sort
    // them and hide a wrong order.
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(json.substr(0, json.size() - 1), nullptr, false);
    // Comes before the loop because `index` follows the object's items into `columns` and `row`,
    // which must not be shorter.
    FUZZ_CHECK(object.is_object() && object.size() == columns.size(), "a JSON object of every column");
    std::size_t index = 0;
    for (const auto& [key, value] : object.items()) {
        FUZZ_CHECK(key == columns[index], "the columns in order");
        const kolvari::TableField& field = row[index];
        switch (field.kind) {
            case kolvari::TableField::Kind::Text:
                FUZZ_CHECK(value.is_string(), "a text is a string");
                if (IsUtf8(field.text)) {
                    FUZZ_CHECK(value.get<std::string>() == field.text, "a UTF-8 text comes back");
                } else {
                    FUZZ_CHECK(value.get<std::string>().find("\xEF\xBF\xBD") != std::string::npos,
                               "bad bytes become U+FFFD");
                }
                break;
            case kolvari::TableField::Kind::Number: {
                // The field's text is parsed too, so the two are compared as numbers and not by
                // their spelling.
                const nlohmann::ordered_json number = nlohmann::ordered_json::parse(field.text, nullptr, false);
                FUZZ_CHECK(number.is_number() && value.is_number() && value == number, "a number is its text");
                break;
            }
            // JSON has no NaN or infinity, so both kinds become null here. The CSV tells them
            // apart: an absent field is empty, a non-finite one keeps its text.
            case kolvari::TableField::Kind::NonFinite:
            case kolvari::TableField::Kind::Absent:
                FUZZ_CHECK(value.is_null(), "no value is null");
                break;
        }
        ++index;
    }

    const std::string header = kolvari::CsvHeaderLine(columns);
    bool wellFormed = false;
    FUZZ_CHECK(header.ends_with("\r\n"), "the header ends in CR LF");
    // The CR LF is cut off first, since SplitCsv refuses either character outside quotes. The
    // check above also makes sure there are two characters to cut.
    const std::vector<std::string> names = SplitCsv(std::string_view(header).substr(0, header.size() - 2), wellFormed);
    FUZZ_CHECK(wellFormed && names.size() == columns.size(), "the header's columns");
    const std::string csv = kolvari::CsvLine(row);
    FUZZ_CHECK(csv.ends_with("\r\n"), "a CSV line ends in CR LF");
    const std::vector<std::string> fields = SplitCsv(std::string_view(csv).substr(0, csv.size() - 2), wellFormed);
    FUZZ_CHECK(wellFormed, "a CSV line is RFC 4180");
    FUZZ_CHECK(fields.size() == names.size(), "as many fields as the header");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        FUZZ_CHECK(fields[i] == CsvExpected(row[i]), "a CSV field is the row's field");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kolvari::fuzz::ByteCursor cursor(data, size);
    // One byte gives the path's length, so at most 255 are asked for. The summary is read from the
    // same cursor afterwards, and changing this order changes what a saved input means.
    const std::string path = cursor.TakeString(cursor.Take<std::uint8_t>());
    const kolvari::RaceSummary summary = kolvari::fuzz::SummaryFromBytes(cursor);
    kolvari::LoadOutcome loaded;
    loaded.frames = summary.RecordingTicks;
    kolvari::LoadOutcome failed;
    failed.status = kolvari::LoadStatus::WrongFile;
    failed.field = kolvari::RaceField::None;
    CheckRow(kolvari::batch::MakeTableRow(path, loaded, summary));
    // The failed load gets a value-initialized summary, so its row depends on the input only
    // through the path.
    CheckRow(kolvari::batch::MakeTableRow(path, failed, kolvari::RaceSummary {}));
    return 0;
}
