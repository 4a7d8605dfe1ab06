#include "platform/path_text.h"

namespace kolvari {

std::string PathAsUtf8(const std::string& path) { return path; }

}  // namespace kolvari
