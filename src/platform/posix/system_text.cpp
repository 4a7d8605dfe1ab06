#include "platform/system_text.h"

namespace kolvari {

std::string Utf8AsSystemText(std::string_view utf8) { return std::string(utf8); }

std::size_t SystemTextLength(std::string_view text) {
    // Every byte but a UTF-8 continuation byte starts a character.
    std::size_t length = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            ++length;
        }
    }
    return length;
}

}  // namespace kolvari
