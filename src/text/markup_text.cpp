/*
 * Builds markup in a string, keeping outside text apart from the writer's own. Outside text is
 * first made valid UTF-8, then escaped byte by byte on its way into the output; raw pieces are
 * appended untouched.
 */
#include "text/markup_text.h"

#include "text/valid_utf8.h"

namespace kolvari {

void AppendMarkupText(std::string& out, std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    // The look-ahead below relies on whole sequences, so validation has to come first.
    const std::string text = ValidUtf8(bytes);
    const std::string_view utf8 = text;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7F') {
                out += kReplacement;
            } else if (c == '\xC2' && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
                // The C1 controls U+0080 to U+009F (C2 80 to C2 9F).
                out += kReplacement;
                // Skips the second byte of the pair; the loop's own step passes the first. One
                // control character thus gives one replacement.
                i += 1;
            } else if (utf8.substr(i, 3) == "\xEF\xBF\xBE" || utf8.substr(i, 3) == "\xEF\xBF\xBF") {
                // In well-formed UTF-8 an EF byte always leads its sequence.
                out += kReplacement;
                i += 2;
            } else {
                out += c;
            }
        }
    }
}

std::string MarkupText(std::string_view bytes) {
    std::string out;
    AppendMarkupText(out, bytes);
    return out;
}

void MarkupWriter::Attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_.append(name);
    out_ += "=\"";
    AppendMarkupText(out_, value);
    out_ += '"';
}

// The value must hold no double quote, "&" or "<", since nothing here escapes them. The name is
// written as it stands too.
void MarkupWriter::RawAttribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_.append(name);
    out_ += "=\"";
    out_.append(value);
    out_ += '"';
}

}  // namespace kolvari
