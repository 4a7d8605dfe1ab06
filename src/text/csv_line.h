#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/table_field.h"

namespace kolvari {

// RFC 4180: fields separated by ",", a field quoted only when it holds a ",",
// a '"', a CR or an LF (a '"' inside doubled), each line ending in CR LF.
// Absent values are empty fields, the others their text.

// The header line: the column names.
std::string CsvHeaderLine(std::span<const std::string_view> columns);

// One row.
std::string CsvLine(std::span<const TableField> row);

// One field as it stands between the commas.
std::string CsvField(std::string_view text);

}  // namespace kolvari
