#pragma once

namespace kolvari {

// True when standard error goes to a terminal (a console), where a line that
// redraws itself can be read; false for a file or a pipe.
bool StandardErrorIsTerminal();

}  // namespace kolvari
