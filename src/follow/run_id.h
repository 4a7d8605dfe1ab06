#pragma once

#include <string>
#include <string_view>

namespace kolvari::follow {

// A run's identity: XXH3-128 of the file's bytes, as 32 lower-case hex
// digits (the hash's canonical, big-endian form). The same bytes under any
// name, date or folder are the same run.
std::string RunIdOf(std::string_view bytes);

}  // namespace kolvari::follow
