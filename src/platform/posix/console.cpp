#include "platform/console.h"

#include <unistd.h>

namespace kolvari {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace kolvari
