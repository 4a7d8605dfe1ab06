#pragma once

#include <string>

#include "batch/table_row.h"

namespace kolvari::batch {

// One line of JSON Lines: an object with the table's columns as keys in
// their order, texts as strings, numbers as JSON numbers written exactly as
// the table's text (so a float32 reads back to the same float32), absent and
// non-finite values as null; no spaces; ending in "\n". A text that is not
// valid UTF-8 (a file name's bytes) has its bad bytes replaced by U+FFFD.
std::string JsonLine(const TableRow& row);

}  // namespace kolvari::batch
