#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/table_field.h"

namespace kolvari {

// RFC 4180: fields separated by ",", a field quoted only when it holds a ",",
// a '"', a CR or an LF (a '"' inside doubled), each line ending in CR LF.
// Absent values are empty fields, the others their text. A text field
// (TableField::Kind::Text) that begins with "=", "+", "-", "@", a tab or a CR
// gets a leading apostrophe, so that a spreadsheet shows it as text instead
// of running it as a formula (CSV injection); numbers are written as they are.

// The header line: the column names.
std::string CsvHeaderLine(std::span<const std::string_view> columns);

// One row.
std::string CsvLine(std::span<const TableField> row);

// One field as it stands between the commas (no apostrophe added).
std::string CsvField(std::string_view text);

}  // namespace kolvari
