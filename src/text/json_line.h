#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/table_field.h"

namespace kolvari {

// One line of JSON Lines: an object with `columns` as keys in their order
// and the fields of `row` (one per column) as values: texts as strings,
// numbers as JSON numbers written exactly as their text (so a float32 reads
// back to the same float32), absent and non-finite values as null; no
// spaces; ending in "\n". A text that is not valid UTF-8 (a file name's
// bytes) has its bad bytes replaced by U+FFFD.
std::string JsonLine(std::span<const std::string_view> columns, std::span<const TableField> row);

}  // namespace kolvari
