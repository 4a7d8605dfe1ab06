#include "text/csv_line.h"

namespace kolvari {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// What a spreadsheet may read as the start of a formula (a tab or a CR
// before one is skipped by some). Texts come from strangers' files.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

std::string TextCell(std::string_view text) {
    if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) {
        return CsvField("'" + std::string(text));
    }
    return CsvField(text);
}

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') {
            quoted.push_back('"');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvHeaderLine(std::span<const std::string_view> columns) {
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i != 0) {
            line.push_back(',');
        }
        line += CsvField(columns[i]);
    }
    return line += kLineEnd;
}

std::string CsvLine(std::span<const TableField> row) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i != 0) {
            line.push_back(',');
        }
        line += row[i].kind == TableField::Kind::Text ? TextCell(row[i].text) : CsvField(row[i].text);
    }
    return line += kLineEnd;
}

}  // namespace kolvari
