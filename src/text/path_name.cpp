/*
 * Splits paths into folder, name and extension by position alone, and makes names fit for links.
 * The view-returning functions copy nothing, so their results last only as long as the caller's
 * path. FolderOf and FileNameOf join up to the full path again, as do WithoutExtension and
 * ExtensionOf.
 */
#include "text/path_name.h"

#include "text/hex_digits.h"

namespace kolvari {
namespace {

// Plain ASCII ranges, so no locale matters and bytes above 0x7F never match.
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Where the file name starts: after the last separator.
std::size_t FileNameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of(kPathSeparators);
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// Where the extension's "." is, or the path's end when the name has none.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot ahead of the name belongs to a folder. With several dots in the name the last one
    // counts: "a.tar.gz" gives ".gz".
    return dot == std::string_view::npos || dot < FileNameStart(path) ? path.size() : dot;
}

}  // namespace

std::string_view FileNameOf(std::string_view path) { return path.substr(FileNameStart(path)); }

std::string_view FolderOf(std::string_view path) { return path.substr(0, FileNameStart(path)); }

std::string_view ExtensionOf(std::string_view path) { return path.substr(ExtensionStart(path)); }

std::string_view WithoutExtension(std::string_view path) { return path.substr(0, ExtensionStart(path)); }

// Without a dot, rfind gives npos and the whole path is kept.
std::string StripExtension(std::string_view path) { return std::string(path.substr(0, path.rfind('.'))); }

bool LooksLikeAnExtension(std::string_view extension) {
    // One to eight characters may follow the dot.
    if (extension.size() < 2 || extension.size() > 9 || extension.front() != '.') {
        return false;
    }
    for (const char c : extension.substr(1)) {
        if (!IsLetterOrDigit(c)) {
            return false;
        }
    }
    return true;
}

// Works on bytes, so a space becomes %20 and a two-byte character two escapes. A "/" is escaped as
// well, which is why this takes a single name.
std::string LinkTo(std::string_view name) {
    std::string link;
    for (const char c : name) {
        if (IsLetterOrDigit(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            link.push_back(c);
        } else {
            link.push_back('%');
            AppendHexByte(link, static_cast<unsigned char>(c), HexLetters::Capital);
        }
    }
    return link;
}

}  // namespace kolvari
