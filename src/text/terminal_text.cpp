/*
 * Makes text printable by escaping the control codes a terminal would act on. TerminalText walks
 * the input one UTF-8 sequence at a time, so the byte 9B in C3 9B stays part of its letter instead
 * of passing for a control. TerminalLines cuts at line ends and tabs first and passes on only the
 * pieces between them, since TerminalText would escape those as well.
 */
#include "text/terminal_text.h"

#include "text/byte_escape.h"
#include "text/valid_utf8.h"

namespace kolvari {
std::string TerminalText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto code = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 1 && (code < 0x20 || code == 0x7F)) {
            if (code == '\n') {
                escaped += "\\n";
            } else if (code == '\r') {
                escaped += "\\r";
            } else if (code == '\t') {
                escaped += "\\t";
            } else {
                AppendByteEscape(escaped, code);
            }
        } else if (length == 2 && code == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            AppendByteEscape(escaped, code);
            AppendByteEscape(escaped, static_cast<unsigned char>(text[i + 1]));
        } else if (length == 0 && code < 0xA0) {
            AppendByteEscape(escaped, code);  // a lone 0x80 to 0x9F
        } else {
            // Length 0 here means a byte from 0xA0 up that starts no sequence: it is copied alone.
            escaped.append(text.substr(i, length == 0 ? 1 : length));
        }
        i += length == 0 ? 1 : length;
    }
    return escaped;
}

std::string TerminalLines(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        std::string_view lineEnd = end == std::string_view::npos ? std::string_view() : text.substr(end, 1);
        // A "\r" belongs to the line end only straight before "\n"; anywhere else it stays in the
        // line and is escaped.
        if (!lineEnd.empty() && line.ends_with('\r')) {
            line.remove_suffix(1);
            lineEnd = text.substr(end - 1, 2);
        }
        for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1)) {
            shown += TerminalText(line.substr(0, tab));
            shown += '\t';
        }
        shown += TerminalText(line);
        shown += lineEnd;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return shown;
}

}  // namespace kolvari
