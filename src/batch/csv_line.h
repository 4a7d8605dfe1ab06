#pragma once

#include <string>
#include <string_view>

#include "batch/table_row.h"

namespace kolvari::batch {

// RFC 4180: fields separated by ",", a field quoted only when it holds a ",",
// a '"', a CR or an LF (a '"' inside doubled), each line ending in CR LF.
// Absent values are empty fields.

// The header line: the column names.
std::string CsvHeaderLine();

// One row.
std::string CsvLine(const TableRow& row);

// One field as it stands between the commas.
std::string CsvField(std::string_view text);

}  // namespace kolvari::batch
