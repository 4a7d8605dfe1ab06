#pragma once

#include <string>
#include <string_view>

namespace kolvari::pictures {

// Racer names are Windows-1252 bytes; the pictures write UTF-8. The five
// bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become
// U+FFFD, so nothing is dropped silently.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace kolvari::pictures
