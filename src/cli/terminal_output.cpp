/*
 * Holds back what is written until a line is complete, then sends it through TerminalLines to the
 * terminal. Single characters and blocks both gather in held_, and PassOn decides how much may
 * leave. A flush also sends an unfinished line.
 */
#include "cli/terminal_output.h"

#include "text/terminal_text.h"

namespace kolvari::cli {

TerminalOutput::int_type TerminalOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    held_ += traits_type::to_char_type(c);
    return c == '\n' && !PassOn(false) ? traits_type::eof() : c;
}

std::streamsize TerminalOutput::xsputn(const char* bytes, std::streamsize count) {
    held_.append(bytes, static_cast<std::size_t>(count));
    return PassOn(false) ? count : 0;
}

int TerminalOutput::sync() {
    return PassOn(true) && terminal_.pubsync() == 0 ? 0 : -1;
}

bool TerminalOutput::PassOn(bool all) {
    // A failure is final: later text is dropped, so held_ can't grow without end.
    if (failed_) {
        held_.clear();
        return false;
    }
    // Whole lines only: a UTF-8 sequence is never cut between two writes.
    const std::size_t end = all ? held_.size() : held_.rfind('\n') + 1;  // npos + 1: none
    // With "ab\ncd" held, end is 3 and "cd" stays behind.
    if (end == 0) {
        return true;
    }
    const std::string shown = TerminalLines(std::string_view(held_).substr(0, end));
    held_.erase(0, end);
    failed_ = terminal_.sputn(shown.data(), static_cast<std::streamsize>(shown.size())) !=
              static_cast<std::streamsize>(shown.size());
    return !failed_;
}

}  // namespace kolvari::cli
