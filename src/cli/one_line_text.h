#pragma once

#include <string>
#include <string_view>

namespace kolvari::cli {

// `text` with its control characters (codes 0 to 31 and 127) written as
// escapes, so that a message naming any path stays one line: "\n", "\r",
// "\t" and "\xHH" for the others. Every other byte, a backslash included, is
// kept as it is (Windows paths are full of backslashes).
std::string EscapeControlCharacters(std::string_view text);

}  // namespace kolvari::cli
