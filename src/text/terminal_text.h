#pragma once

#include <string>
#include <string_view>

namespace kolvari {

// `text` as a terminal shows it, for every line meant for one (messages, the
// comparison's header, the progress line): what a terminal would act on
// instead of showing is written as an escape, so that a name from a stranger's
// file can neither break the line nor move the cursor, clear the screen or
// set the window's title. Escaped are the C0 controls ("\n", "\r", "\t", or
// "\xHH" as for ESC "\x1b"), DEL ("\x7f"), the C1 controls U+0080 to U+009F
// in UTF-8 (bytes C2 80 to C2 9F, as "\xc2\x9b"), and a byte 0x80 to 0x9F
// that is not part of a UTF-8 sequence ("\x9b"; an 8-bit terminal takes it
// as a C1 control). Every other byte, a backslash included, is kept as it is
// (Windows paths are full of backslashes; 8-bit racer names keep their
// letters).
std::string TerminalText(std::string_view text);

// Lines of output (a report, a table) as a terminal shows them: each line
// through TerminalText, its line end ("\n" or "\r\n") and its tabs (the
// report's columns) kept.
std::string TerminalLines(std::string_view text);

}  // namespace kolvari
