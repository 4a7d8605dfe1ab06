/*
 * Converts a path from the system's ANSI code page to UTF-8 by way of UTF-16, returning it
 * unchanged when a conversion fails.
 */
#include "platform/path_text.h"

#include <climits>

#include "platform/win32/windows_api.h"

namespace kolvari {

std::string PathAsUtf8(const std::string& path) {
    // The limit keeps the lengths within int: a UTF-16 unit takes at most three bytes in UTF-8.
    if (path.empty() || path.size() > static_cast<std::size_t>(INT_MAX / 4)) {
        return path;
    }
    const int length = static_cast<int>(path.size());
    // Without an output buffer the call only measures; the second one fills a string of that size.
    const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, path.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        return path;
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.data(), length, wide.data(), wideLength);
    const int utf8Length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (utf8Length <= 0) {
        return path;
    }
    std::string utf8(static_cast<std::size_t>(utf8Length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), utf8Length, nullptr, nullptr);
    return utf8;
}

}  // namespace kolvari
