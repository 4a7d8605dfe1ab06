#include "text/path_name.h"

namespace kolvari {
namespace {

// Where the file name starts: after the last separator.
std::size_t FileNameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of(kPathSeparators);
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// Where the extension's "." is, or the path's end when the name has none.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos || dot < FileNameStart(path) ? path.size() : dot;
}

}  // namespace

std::string_view FileNameOf(std::string_view path) { return path.substr(FileNameStart(path)); }

std::string_view FolderOf(std::string_view path) { return path.substr(0, FileNameStart(path)); }

std::string_view ExtensionOf(std::string_view path) { return path.substr(ExtensionStart(path)); }

std::string_view WithoutExtension(std::string_view path) { return path.substr(0, ExtensionStart(path)); }

}  // namespace kolvari
