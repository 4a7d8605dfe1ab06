/*
 * Utf8SequenceAt judges the sequence at one position from its lead byte and the range allowed for
 * the second; ValidUtf8 steps through the text with it.
 */
#include "text/valid_utf8.h"

namespace kolvari {

// `at` must be below bytes.size(), as the lead byte is read before any check of the size.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;   // the second byte's range: no overlong forms, no surrogates
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong form, and ED A0 80 the surrogate U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F4 8F BF BF is U+10FFFF, the last code point.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // Length is still 0 for a continuation byte, C0, C1 and F5 upwards.
    if (length == 0 || at + length > bytes.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(at + k);
        if (k == 1 ? next < low || next > high : next < 0x80 || next > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string ValidUtf8(std::string_view bytes) {
    std::string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length != 0) {
            text.append(bytes.substr(i, length));
            i += length;
        } else {
            text += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a valid character after a broken sequence survives: E2
            // 82 41 gives two U+FFFD and "A".
            ++i;
        }
    }
    return text;
}

}  // namespace kolvari
