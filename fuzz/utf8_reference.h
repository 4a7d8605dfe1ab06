#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kolvari::fuzz {

// A UTF-8 decoder written from the standard's definition rather than from the
// project's byte ranges, to check the text writers against: the code point
// at bytes[at] and the bytes it takes, or a length of 0 when the byte there
// starts no well-formed sequence (overlong, a surrogate, above U+10FFFF, cut
// short, or a continuation byte).
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

inline Decoded DecodeAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    const std::uint32_t lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((lead & 0x80) == 0) {
        return {lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    if (at + length > bytes.size()) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte(at + k) & 0x3F);
    }
    constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {};
    }
    return {static_cast<char32_t>(code), length};
}

}  // namespace kolvari::fuzz
