#include "archive/archive_index.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvari::archive {
namespace {

ArchivedRun IndexedRun(std::string fileName, std::string racer, std::int32_t ticks, bool counts = true) {
    return ArchivedRun {std::move(fileName), "00112233445566778899aabbccddeeff", std::move(racer), "Glacier Run",
                        ticks, counts};
}

TEST(ArchiveIndex, ReadsBackWhatWasWritten) {
    const ArchivedRun runs[] = {
        IndexedRun("a.dat", "Ann", 6000),
        IndexedRun("b.DAT", std::string("tab\there\nnew\0line\xff", 19), -7, false),
        IndexedRun("c.dat", "", 0),
    };
    std::string text(kIndexFirstLine);
    for (const ArchivedRun& run : runs) {
        text += IndexLine(run);
    }
    const ParsedIndex parsed = ParseIndex(text);
    EXPECT_TRUE(parsed.firstLineRight);
    EXPECT_EQ(parsed.badLines, 0u);
    ASSERT_EQ(parsed.runs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parsed.runs[i], runs[i]);
    }
}

TEST(ArchiveIndex, BelievesNoDamagedLine) {
    const std::string good = IndexLine(IndexedRun("a.dat", "Ann", 6000));
    const std::string other = IndexLine(IndexedRun("b.dat", "Bob", 5000));
    std::string changedTime = other;
    changedTime.replace(changedTime.find("5000"), 4, "4000");  // a faster time typed in
    const struct {
        const char* what;
        std::string text;
        bool firstLineRight;
        std::size_t runs;
        std::size_t badLines;
    } cases[] = {
        {"whole", std::string(kIndexFirstLine) + good + other, true, 2, 0},
        {"a time changed by hand", std::string(kIndexFirstLine) + good + changedTime, true, 1, 1},
        {"cut short by a crash", std::string(kIndexFirstLine) + good + other.substr(0, 20), true, 1, 1},
        {"cut just before its line end", std::string(kIndexFirstLine) + good + other.substr(0, other.size() - 1),
         true, 1, 1},
        {"another format", "kolvari-archive-index 2\n" + good, false, 0, 0},
        {"empty", "", false, 0, 0},
        {"an empty line", std::string(kIndexFirstLine) + "\n" + good, true, 1, 1},
        {"a folder as the file", std::string(kIndexFirstLine) + IndexLine(IndexedRun("../x.dat", "A", 1)), true, 0, 1},
        {"not a race file's name", std::string(kIndexFirstLine) + IndexLine(IndexedRun("a.txt", "A", 1)), true, 0, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const ParsedIndex parsed = ParseIndex(test.text);
        EXPECT_EQ(parsed.firstLineRight, test.firstLineRight);
        EXPECT_EQ(parsed.runs.size(), test.runs);
        EXPECT_EQ(parsed.badLines, test.badLines);
    }
}

}  // namespace
}  // namespace kolvari::archive
