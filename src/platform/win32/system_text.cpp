/*
 * Converts UTF-8 to the system's ANSI code page through UTF-16, and measures ANSI text in UTF-16
 * units. Where Windows reports failure, the input or its byte count is used as it is.
 */
#include "platform/system_text.h"

#include <climits>

#include "platform/win32/windows_api.h"

namespace kolvari {

std::string Utf8AsSystemText(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX / 4)) {
        return std::string(utf8);
    }
    const int length = static_cast<int>(utf8.size());
    // Measured first, then converted: "é" is two bytes in UTF-8, one UTF-16 unit, and one byte in
    // code page 1252.
    const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        return std::string(utf8);
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wideLength);
    const int textLength = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (textLength <= 0) {
        return std::string(utf8);
    }
    std::string text(static_cast<std::size_t>(textLength), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, text.data(), textLength, nullptr, nullptr);
    return text;
}

// Counts UTF-16 units, not bytes: a double-byte character of an East Asian code page usually
// counts as one.
std::size_t SystemTextLength(std::string_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return text.size();
    }
    const int wideLength =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    return wideLength > 0 ? static_cast<std::size_t>(wideLength) : text.size();
}

}  // namespace kolvari
