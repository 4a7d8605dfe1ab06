#pragma once

#include <string>

namespace kolvari {

// Small letters everywhere but in a link's percent escapes, whose letters
// are capitals by custom.
enum class HexLetters : unsigned char { Small, Capital };

// The hexadecimal digit of the low four bits of `value`.
constexpr char HexDigit(unsigned long long value, HexLetters letters = HexLetters::Small) {
    return "0123456789abcdef0123456789ABCDEF"[(value & 15u) + (letters == HexLetters::Capital ? 16u : 0u)];
}

// Appends `byte` as two hexadecimal digits, the high one first.
inline void AppendHexByte(std::string& out, unsigned char byte, HexLetters letters = HexLetters::Small) {
    out.push_back(HexDigit(byte >> 4u, letters));
    out.push_back(HexDigit(byte, letters));
}

}  // namespace kolvari
