/*
 * Round-trip tests for the archive's text index. IndexLine turns a run into one line, the lines
 * are joined behind kIndexFirstLine, and ParseIndex must give back equal runs in the same order.
 * Damage is made by editing that text before parsing: a bad line costs only itself and is counted,
 * while a wrong first line means nothing after it is taken. A last group of cases separates an
 * index of another format number from plain garbage.
 */
#include "archive/archive_index.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kolvari::archive {
namespace {

// Both flags after the ticks take the same value, so a mix-up between them would not show with
// this helper alone. The norms test therefore sets clean to false by itself and leaves the other
// flag true.
ArchivedRun IndexedRun(std::string fileName, std::string racer, std::int32_t ticks, bool counts = true) {
    return ArchivedRun {std::move(fileName), "00112233445566778899aabbccddeeff", std::move(racer), "Glacier Run",
                        ticks, counts, counts, 1491.0f, true, 10.0f, -2.5f, 1500.0f};
}

// Float comparison would not do here: -0.0f equals 0.0f, and NaN does not equal even itself.
// Comparing the patterns tells both apart.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The norms of a track are taken from the index alone, so what it holds of
// each run must come back to the bit, whatever the figure.
TEST(ArchiveIndex, KeepsTheNormsFiguresToTheBit) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // nextafter gives the very next float, so a figure written with too few decimal digits would
    // come back as its neighbour and fail. The last two rows hold values that ordinary number text
    // easily loses: the sign of zero, a denormal, infinities and the sign of a NaN.
    const struct {
        const char* what;
        float route;
        bool holdsFinishFrame;
        float x, y, z;
    } cases[] = {
        {"an ordinary run", 1491.0327f, true, 12.25f, -3.5f, 1480.125f},
        {"the float next to an ordinary route", std::nextafter(1491.0327f, 2000.0f), true, 0.1f, 0.2f, 0.3f},
        {"no finish frame", 219.5f, false, 0.0f, 0.0f, 0.0f},
        {"signed zero and the smallest", -0.0f, true, std::numeric_limits<float>::denorm_min(), -0.0f,
         std::numeric_limits<float>::max()},
        {"not numbers", kNaN, true, -kInfinity, kInfinity, -kNaN},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ArchivedRun run = IndexedRun("a.dat", "Ann", 6000);
        run.clean = false;
        run.routeLength = test.route;
        run.holdsFinishFrame = test.holdsFinishFrame;
        run.finishX = test.x;
        run.finishY = test.y;
        run.finishZ = test.z;
        const ParsedIndex parsed = ParseIndex(std::string(kIndexFirstLine) + IndexLine(run));
        ASSERT_EQ(parsed.runs.size(), 1u);
        const ArchivedRun& back = parsed.runs[0];
        EXPECT_FALSE(back.clean);
        EXPECT_EQ(Bits(back.routeLength), Bits(test.route));
        EXPECT_EQ(back.holdsFinishFrame, test.holdsFinishFrame);
        EXPECT_EQ(Bits(back.finishX), Bits(test.x));
        EXPECT_EQ(Bits(back.finishY), Bits(test.y));
        EXPECT_EQ(Bits(back.finishZ), Bits(test.z));
        // In the NaN row this also needs ArchivedRun's equality to treat identical NaN figures as
        // equal, which plain float comparison does not.
        EXPECT_EQ(back, run);
    }
}

TEST(ArchiveIndex, ReadsBackWhatWasWritten) {
    // The second name holds a tab, a line end, a zero byte and a non-ASCII byte, none of which may
    // split or shorten its line. Its length is explicit because a plain literal would stop at the
    // zero byte. An upper-case .DAT, negative ticks and an empty racer must survive too.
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
    // The line must hold its ticks as decimal text: if find came back with npos, replace would
    // throw. The new figure has the same length, so only the content gives the change away.
    changedTime.replace(changedTime.find("5000"), 4, "4000");  // a faster time typed in
    // A line without its line end counts as bad even when the rest is complete. The last two rows
    // come from IndexLine itself, so they are well formed and are refused for the file name alone.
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
        {"another format", "kolvari-archive-index 3\n" + good, false, 0, 0},
        {"the format before the track norms", "kolvari-archive-index 1\n" + good, false, 0, 0},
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

// Another version's index is out of date (read again from the files, said as
// such); bytes that name no format are damage.
TEST(ArchiveIndex, TellsAnotherVersionFromDamage) {
    const std::string good = IndexLine(IndexedRun("a.dat", "Ann", 6000));
    // The first line cut short names no complete format, so it counts as damage and not as another
    // version.
    const struct {
        std::string text;
        bool otherFormat;
    } cases[] = {
        {"kolvari-archive-index 1\n" + good, true},
        {"kolvari-archive-index 3\n", true},
        {std::string(kIndexFirstLine) + good, false},
        {"kolvari-archive-inde", false},
        {"\x01\x02garbage", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(ParseIndex(test.text).otherFormat, test.otherFormat);
    }
}

}  // namespace
}  // namespace kolvari::archive
