#include "text/json_line.h"

#include <cassert>

#include <nlohmann/json.hpp>

namespace kolvari {
namespace {

// nlohmann::json escapes the strings. The numbers are not handed to it: it
// writes a float as the shortest text of the double, not of the float32.
std::string JsonString(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string JsonLine(std::span<const std::string_view> columns, std::span<const TableField> row) {
    assert(columns.size() == row.size());
    std::string line = "{";
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i != 0) {
            line.push_back(',');
        }
        line += JsonString(columns[i]);
        line.push_back(':');
        switch (row[i].kind) {
        case TableField::Kind::Text:
            line += JsonString(row[i].text);
            break;
        case TableField::Kind::Number:
            line += row[i].text;
            break;
        case TableField::Kind::NonFinite:
        case TableField::Kind::Absent:
            line += "null";
            break;
        }
    }
    return line += "}\n";
}

}  // namespace kolvari
