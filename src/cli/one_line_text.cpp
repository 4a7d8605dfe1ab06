/*
 * Copies a text byte by byte, writing control characters as visible escapes.
 */
#include "cli/one_line_text.h"

namespace kolvari::cli {

std::string EscapeControlCharacters(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // The unsigned code matters: in a signed char, UTF-8 bytes would be negative and fail this
        // test.
        if (code >= 32 && code != 127) {
            escaped.push_back(c);
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else {
            escaped += "\\x";
            // The high half comes first: code 27 gives "\x1b".
            escaped.push_back("0123456789abcdef"[code >> 4]);
            escaped.push_back("0123456789abcdef"[code & 15]);
        }
    }
    return escaped;
}

}  // namespace kolvari::cli
