#pragma once

#include <cstddef>

namespace kolvari {

// True when standard error goes to a terminal (a console), where a line that
// redraws itself can be read; false for a file or a pipe.
bool StandardErrorIsTerminal();

// True when standard output goes to a terminal (a console).
bool StandardOutputIsTerminal();

// The width of standard error's terminal in columns; 0 when standard error
// is no terminal or the terminal does not say.
std::size_t StandardErrorColumns();

// True when standard output and standard error are one terminal: a line
// redrawn on standard error would run into what is written on standard output.
bool StandardOutputIsStandardErrorTerminal();

}  // namespace kolvari
