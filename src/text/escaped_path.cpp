/*
 * Makes byte strings into readable UTF-8 that can be turned back into the same bytes. A first pass
 * decides whether anything needs escaping; only then does a second pass rewrite the text as a
 * whole. Both passes step by well-formed sequences, and the markup variant differs only in also
 * escaping characters that markup cannot hold.
 */
#include "text/escaped_path.h"

#include "text/byte_escape.h"
#include "text/valid_utf8.h"

namespace kolvari {
namespace {

// Whether a well-formed sequence is a character no markup document holds.
bool OutOfMarkup(std::string_view sequence) {
    const auto byte = [&sequence](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    if (sequence.size() == 1) {
        return (byte(0) < 0x20 && byte(0) != '\t') || byte(0) == 0x7F;
    }
    if (sequence.size() == 2) {
        // C2 80 to C2 9F are the C1 controls; C2 A0 is the first character after them.
        return byte(0) == 0xC2 && byte(1) < 0xA0;
    }
    return sequence == "\xEF\xBF\xBE" || sequence == "\xEF\xBF\xBF";
}

bool NeedsEscapes(std::string_view bytes, bool forMarkup) {
    // Left unchanged, a literal "\x" would read as an escape.
    if (bytes.find("\\x") != std::string_view::npos) {
        return true;
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0 || (forMarkup && OutOfMarkup(bytes.substr(i, length)))) {
            return true;
        }
        i += length;
    }
    return false;
}

std::string Escaped(std::string_view bytes, bool forMarkup) {
    if (!NeedsEscapes(bytes, forMarkup)) {
        return std::string(bytes);
    }
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length != 0 && forMarkup && OutOfMarkup(bytes.substr(i, length))) {
            for (std::size_t j = i; j < i + length; ++j) {
                AppendByteEscape(text, static_cast<unsigned char>(bytes[j]));
            }
            i += length;
            continue;
        }
        if (length == 0) {
            AppendByteEscape(text, static_cast<unsigned char>(bytes[i]));
            // Only one byte is passed over, so a sequence starting right after a bad byte is still
            // recognised.
            ++i;
            continue;
        }
        // Once one part is escaped, each backslash must be doubled: a\b followed by the byte FF
        // becomes a\\b\xff.
        if (bytes[i] == '\\') {
            text += "\\\\";
        } else {
            text.append(bytes.substr(i, length));
        }
        i += length;
    }
    return text;
}

}  // namespace

std::string EscapedPath(std::string_view bytes) { return Escaped(bytes, false); }

std::string EscapedForMarkup(std::string_view bytes) { return Escaped(bytes, true); }

}  // namespace kolvari
