#pragma once

#include <string>

namespace kolvari {

// Appends `code` as "\xHH" with lower-case hex digits.
inline void AppendByteEscape(std::string& out, unsigned char code) {
    out += "\\x";
    out.push_back("0123456789abcdef"[code >> 4]);
    out.push_back("0123456789abcdef"[code & 15]);
}

}  // namespace kolvari
