#pragma once

#include <string_view>

namespace kolvari {

// The parts of a path, by one rule: a folder ends at a "/", on Windows also
// at a "\" or at the ":" of a drive ("C:race.dat"). Only the text is looked
// at; no file is touched.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "/\\:";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

// The file name without its folders: "b.dat" of "a/b.dat"; the whole path
// when it has no separator, "" when it ends in one.
std::string_view FileNameOf(std::string_view path);

// The folders of the path with the last separator: "a/" of "a/b.dat"; "" for
// a bare file name.
std::string_view FolderOf(std::string_view path);

// The extension of the file name with its ".": ".dat" of "a.b/c.dat", ".x"
// of "c.tar.x", ".profile" of "a/.profile"; "" when the file name has no ".".
std::string_view ExtensionOf(std::string_view path);

// The path without the extension of its file name: "a.b/c" of "a.b/c.dat",
// "a.b/c" of "a.b/c".
std::string_view WithoutExtension(std::string_view path);

}  // namespace kolvari
