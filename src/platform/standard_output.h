#pragma once

#include <string>

namespace kolvari {

// True when the process's standard output is the file at `path` itself (the
// same file, whatever name or link leads to it), as when a shell redirects
// the output into it. False when either cannot be asked.
bool StandardOutputIsFile(const std::string& path);

}  // namespace kolvari
