/*
 * Walks a racer's name one UTF-8 sequence at a time and sends each character either to a visible
 * code mark or to the escaped text. The decoding checks no bytes itself, so the name passes
 * through ValidUtf8 first.
 */
#include "league/marked_name.h"

#include <cstdint>

#include "text/markup_text.h"
#include "text/valid_utf8.h"

namespace kolvari::league {
namespace {

// Drops the lead byte's length bits and joins six bits from each later byte: C2 A0 gives (2 << 6)
// | 0x20 = 0xA0.
std::uint32_t CodePoint(std::string_view sequence) {
    const auto byte = [&sequence](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(sequence[i])); };
    switch (sequence.size()) {
    case 1:
        return byte(0);
    case 2:
        return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
        return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

bool Unseen(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x200B && c <= 0x200D) || c == 0x2060 ||
           c == 0xFEFF;
}

// Writes exactly four hex digits, highest first, so 0xAD becomes 00AD. That is enough for every
// character marked here, the largest being 0xFEFF.
void AppendMark(std::string& out, std::uint32_t c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string code;
    for (int shift = 12; shift >= 0; shift -= 4) {
        code += kDigits[(c >> shift) & 0xF];
    }
    out += "<span class=\"char-mark\" title=\"U+" + code + "\">" + code + "</span>";
}

}  // namespace

std::string MarkedNameMarkup(std::string_view racer) {
    const std::string text = ValidUtf8(racer);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Utf8SequenceAt(text, i);
        // A length of zero would keep the loop on the same byte forever.
        length = length == 0 ? 1 : length;
        const std::string_view sequence = std::string_view(text).substr(i, length);
        const std::uint32_t c = CodePoint(sequence);
        // A space is seen only between two other characters.
        const bool loneSpace = c == ' ' && i > 0 && text[i - 1] != ' ' && i + 1 < text.size() && text[i + 1] != ' ';
        // In "a  b" each space has the other as its neighbour, so both are marked 0020.
        if ((c == ' ' && !loneSpace) || Unseen(c)) {
            AppendMark(out, c);
        } else {
            AppendMarkupText(out, sequence);
        }
        i += length;
    }
    return out;
}

}  // namespace kolvari::league
