#pragma once

#include <string>
#include <string_view>

namespace kolvari {

// `name` without its last "." and everything after it; unchanged when it holds
// no "." at all. The search runs over the whole text, folder names included,
// byte by byte, and accepts names of any length.
std::string StripExtension(std::string_view name);

}  // namespace kolvari
