/*
 * Checks how free text becomes part of a file name and how the whole name is put together.
 * SafeNamePart bounds and cleans one part, and ArchiveFileName joins such parts with date, time
 * and id.
 */
#include "archive/archive_name.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvari::archive {
namespace {

TEST(SafeNamePart, KeepsWhatEveryFileSystemTakes) {
    // Refused characters become dashes, runs of dashes shrink to one, and dashes at the ends go.
    // The last row needs the end trimmed after the cut, which would otherwise leave a closing
    // dash.
    const struct {
        std::string text;
        std::string part;
    } cases[] = {
        {"Glacier Run", "Glacier-Run"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"  trailing dot. ", "trailing-dot"},
        {"...", "unknown"},
        {"", "unknown"},
        {"--a--b--", "a-b"},
        {"Ren\xe9", "Ren"},                           // an 8-bit letter is no ASCII letter
        {std::string("n\0ul", 4), "n-ul"},
        {"\x1b[31mred", "31mred"},
        {std::string(200, 'x'), std::string(kLongestNamePart, 'x')},
        {std::string(kLongestNamePart - 1, 'x') + " y", std::string(kLongestNamePart - 1, 'x')},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(SafeNamePart(test.text), test.part);
    }
}

TEST(ArchiveFileName, DateTrackRacerTimeAndId) {
    const LocalDateTime date {2026, 3, 7, 9, 5, 4};
    const std::string id = "0123456789abcdef0123456789abcdef";
    // 6123 ticks read as 61.23; -5 must keep its sign before a zero whole part.
    EXPECT_EQ(ArchiveFileName(date, "Glacier Run", "Ann", 6123, id),
              "2026-03-07_09-05-04_Glacier-Run_Ann_61.23_01234567.dat");
    EXPECT_EQ(ArchiveFileName(date, "", "CON", -5, id, 32),
              "2026-03-07_09-05-04_unknown_CON_-0.05_0123456789abcdef0123456789abcdef.dat");
    // However hostile the name, the file name stays bounded and plain.
    const std::string name = ArchiveFileName(date, std::string(500, '/'), std::string(500, 'z'), 1, id);
    // The 20 is the date, the time and their underscores.
    EXPECT_LE(name.size(), 20 + 2 * kLongestNamePart + 30);
    EXPECT_EQ(name.find('/'), std::string::npos);
}

}  // namespace
}  // namespace kolvari::archive
