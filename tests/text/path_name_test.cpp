/*
 * Pins how a path is split into folder, file name and extension, and what is built on that split.
 * Check() runs one table row through the splitting functions; one table holds for every system,
 * the other is chosen by _WIN32 because the separators differ. The remaining tests compare the two
 * ways of dropping an extension, and cover which extensions count as such and how a name is
 * encoded for a link.
 */
#include "text/path_name.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kolvari {
namespace {

// The folder keeps its closing separator and the extension its dot: "runs/run.old.dat" gives
// "runs/", "run.old.dat" and ".dat". Without a dot in the file name the extension is empty.
struct PathCase {
    std::string_view path;
    std::string_view folder;
    std::string_view fileName;
    std::string_view extension;
};

// Cases that read the same on every system: "/" separates everywhere.
constexpr PathCase kEverywhere[] = {
    {"", "", "", ""},
    {"race.dat", "", "race.dat", ".dat"},
    {"/home/rider/races/Guide.dat", "/home/rider/races/", "Guide.dat", ".dat"},
    {"runs/run.old.dat", "runs/", "run.old.dat", ".dat"},
    {"my.games/Replay_0", "my.games/", "Replay_0", ""},
    {"a/.profile", "a/", ".profile", ".profile"},
    {"Replay_0.", "", "Replay_0.", "."},
    {"folder/", "folder/", "", ""},
    {"/", "/", "", ""},
    {"\xE9t\xE9/r\xE9.dat", "\xE9t\xE9/", "r\xE9.dat", ".dat"},
};

#ifdef _WIN32
// On Windows "\" and the drive's ":" separate too.
constexpr PathCase kThisSystem[] = {
    {"C:\\Games\\Replays\\Replay_0.dat", "C:\\Games\\Replays\\", "Replay_0.dat", ".dat"},
    {"C:race.dat", "C:", "race.dat", ".dat"},
    {"C:\\my.games\\Replay_0", "C:\\my.games\\", "Replay_0", ""},
    {"\\\\server\\share\\a.b\\c", "\\\\server\\share\\a.b\\", "c", ""},
    {"mixed/sep\\r.dat", "mixed/sep\\", "r.dat", ".dat"},
};
#else
// Elsewhere "\" and ":" are characters of a name.
constexpr PathCase kThisSystem[] = {
    {"C:\\Games\\Replay_0.dat", "", "C:\\Games\\Replay_0.dat", ".dat"},
    {"C:race.dat", "", "C:race.dat", ".dat"},
    {"runs/a\\b.dat", "runs/", "a\\b.dat", ".dat"},
    {"my.games\\Replay_0", "", "my.games\\Replay_0", ".games\\Replay_0"},
};
#endif

void Check(const PathCase& c) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FolderOf(c.path), c.folder);
    EXPECT_EQ(FileNameOf(c.path), c.fileName);
    EXPECT_EQ(ExtensionOf(c.path), c.extension);
    // The parts make the path again.
    const std::string_view stem = WithoutExtension(c.path);
    // The extension is the row's own, so this also pins WithoutExtension: "runs/run.old" and
    // ".dat" must give the path back.
    EXPECT_EQ(std::string(stem) + std::string(c.extension), c.path);
    EXPECT_EQ(std::string(c.folder) + std::string(c.fileName), c.path);
}

TEST(PathName, SplitsAtTheSeparatorsOfEverySystem) {
    for (const PathCase& c : kEverywhere) {
        Check(c);
    }
}

// The same path can differ by system: "C:race.dat" has the folder "C:" on Windows and none
// elsewhere.
TEST(PathName, SplitsAtThisSystemsOwnSeparators) {
    for (const PathCase& c : kThisSystem) {
        Check(c);
    }
}

// StripExtension cuts at the last dot of the whole path, so "my.games/Replay_0" becomes "my";
// WithoutExtension looks only after the last separator and leaves that path alone.
TEST(PathName, StripExtensionTakesTheLastDotEvenInAFolderWithoutExtensionOnlyInTheName) {
    const struct {
        std::string_view path;
        std::string_view stripped;
        std::string_view withoutExtension;
    } cases[] = {
        {"runs/run.old.dat", "runs/run.old", "runs/run.old"},
        {"my.games/Replay_0", "my", "my.games/Replay_0"},
        {"my.games/", "my", "my.games/"},
        {"Replay_0", "Replay_0", "Replay_0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StripExtension(c.path), c.stripped);
        EXPECT_EQ(WithoutExtension(c.path), c.withoutExtension);
    }
}

// The limit does not count the dot: ".abcdefgh" has eight and passes, ".abcdefghi" has nine and
// fails. Letters are ASCII only, so the bytes of an accented one are refused.
TEST(PathName, AnExtensionOfASaveNameIsADotAndOneToEightLettersOrDigits) {
    const struct {
        std::string_view extension;
        bool looksLikeOne;
    } cases[] = {
        {".png", true},   {".JPEG", true},      {".7z", true},       {".abcdefgh", true},
        {"", false},      {".", false},         {".abcdefghi", false}, {".2nd try", false},
        {".tar-gz", false}, {".b_c", false},    {".caf\xC3\xA9", false}, {"png", false},
        {".folder\\run", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LooksLikeAnExtension(c.extension), c.looksLikeOne) << c.extension;
    }
}

// Encoding goes byte by byte, so a two-byte "\xC3\xA9" becomes "%C3%A9". Separators are encoded as
// well, which keeps the whole name a single part of the link. The row with a zero byte needs its
// explicit length, or the view would end before it.
TEST(PathName, ALinkKeepsTheUnreservedBytesAndPercentEncodesTheRestInCapitals) {
    const struct {
        std::string_view name;
        std::string_view link;
    } cases[] = {
        {"", ""},
        {"round-1_files.~v2", "round-1_files.~v2"},
        {"round 1_files", "round%201_files"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"a/b\\c:d", "a%2Fb%5Cc%3Ad"},
        {"100%\"<&>#?", "100%25%22%3C%26%3E%23%3F"},
        {std::string_view("\0\x7F\xFF", 3), "%00%7F%FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinkTo(c.name), c.link) << c.name;
    }
}

}  // namespace
}  // namespace kolvari
