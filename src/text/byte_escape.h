#pragma once

#include <string>

#include "text/hex_digits.h"

namespace kolvari {

// Appends `code` as "\xHH" with lower-case hex digits.
inline void AppendByteEscape(std::string& out, unsigned char code) {
    out += "\\x";
    AppendHexByte(out, code);
}

}  // namespace kolvari
