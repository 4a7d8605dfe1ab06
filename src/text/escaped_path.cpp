/*
 * Works in two passes: NeedsEscapes decides for the path as a whole, and only then does
 * EscapedPath rewrite it sequence by sequence.
 */
#include "text/escaped_path.h"

#include "text/byte_escape.h"
#include "text/valid_utf8.h"

namespace kolvari {
namespace {

bool NeedsEscapes(std::string_view bytes) {
    // Valid text can hold "\x" by itself; left alone, it would be taken for an escaped path.
    if (bytes.find("\\x") != std::string_view::npos) {
        return true;
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0) {
            return true;
        }
        i += length;
    }
    return false;
}

}  // namespace

std::string EscapedPath(std::string_view bytes) {
    if (!NeedsEscapes(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0) {
            AppendByteEscape(text, static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        // The valid text a\x41 becomes a\\x41, which still holds "\x" and so reads as escaped.
        if (bytes[i] == '\\') {
            text += "\\\\";
        } else {
            text.append(bytes.substr(i, length));
        }
        i += length;
    }
    return text;
}

}  // namespace kolvari
