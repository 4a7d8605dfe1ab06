#pragma once

#include <string>

namespace kolvari {

// Twelve hexadecimal digits for the name of a temporary file that no other
// one beside it is likely to have: mixed from the system's clock and the
// process id, which each system gives, and a count of the calls in this
// process, which keeps two calls within one tick of the clock apart. The
// file is still made only if no file of that name exists.
std::string UniqueSuffix(unsigned long long clock, unsigned long long processId);

}  // namespace kolvari
