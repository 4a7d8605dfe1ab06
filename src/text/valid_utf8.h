#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kolvari {

// `bytes` with every byte that does not belong to a well-formed UTF-8
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF)
// replaced by U+FFFD: a file name on Linux is bytes, and a document such as
// an SVG picture must be UTF-8.
std::string ValidUtf8(std::string_view bytes);

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at
// bytes[at], or 0 when the byte there does not start one.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at);

}  // namespace kolvari
