#pragma once

#include <string>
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
// "a.b/c" of "a.b/c". The pictures' and the league page's names are made
// from it.
std::string_view WithoutExtension(std::string_view path);

// The path without its last "." and what follows, wherever that dot stands:
// unlike WithoutExtension, a dot in a folder's name counts too, so that
// "C:\my.games\Replay_0" gives "C:\my". The main window proposes its report's
// name this way, as the program always has; unchanged when the path holds no
// "." at all. Any length, any bytes.
std::string StripExtension(std::string_view path);

// Whether an extension (as ExtensionOf gives it) is one in a save name:
// ".jpg", ".JPEG", ".dat", a dot and one to eight letters or digits. What
// follows a dot in "run.2nd try", or in "C:\my.folder\run" where "\" does
// not separate, is part of the name.
bool LooksLikeAnExtension(std::string_view extension);

// A relative link to the file `name` beside the page: every byte but the
// unreserved ones (letters, digits, "-", "_", ".", "~") percent-encoded.
std::string LinkTo(std::string_view name);

}  // namespace kolvari
