#pragma once

// A test names the files of its folder tree as "week 2/deep/d.dat"; the
// code under test sees them joined as the system joins them.
#include <string>
#include <string_view>

namespace kolvari::testing {

// `relative`, whose parts are separated by "/", joined onto `root` a part at
// a time by JoinPath.
std::string JoinRelative(const std::string& root, std::string_view relative);

}  // namespace kolvari::testing
