/*
 * Hands the path to EscapedPath and returns its result as is.
 */
#include "platform/path_text.h"

#include "text/escaped_path.h"

namespace kolvari {

std::string PathAsUtf8(const std::string& path) { return EscapedPath(path); }

}  // namespace kolvari
