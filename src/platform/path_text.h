#pragma once

#include <string>

namespace kolvari {

// A path as the system's file functions take it, as UTF-8 text for tables
// that other programs read. On Windows the path is in the ANSI code page and
// is converted; elsewhere a path is bytes, most often UTF-8 already and then
// kept as it is, else escaped so that distinct paths stay distinct
// (EscapedPath: "\xHH" for a byte that is not UTF-8).
std::string PathAsUtf8(const std::string& path);

}  // namespace kolvari
