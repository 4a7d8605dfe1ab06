#include "text/windows_1252.h"

#include <array>
#include <cstdint>

namespace kolvari {
namespace {

// The code points of the bytes 0x80 to 0x9F; above them Windows-1252 is
// Latin-1, whose bytes are their own code points.
constexpr std::array<char32_t, 32> kCodePoints80To9F = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',  // 0x80
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',  // 0x88
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',  // 0x90
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',  // 0x98
};

char32_t CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kCodePoints80To9F[byte - 0x80];
    }
    return byte;
}

// Code points below 0x10000 are all this needs: one to three bytes.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        AppendUtf8(out, CodePoint(static_cast<unsigned char>(byte)));
    }
    return out;
}

}  // namespace kolvari
