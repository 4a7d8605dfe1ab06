/*
 * Checks how a position signature and a first speed become the track text, and checks the tables
 * behind that lookup. The parameterised cases put both numbers into a RaceSummary, run
 * IdentifyTrack and compare TrackName; later tests call TrackTextFor directly or read the tables.
 * Entries number the start signatures and slots number the display texts, both from 1. An entry's
 * text sits in the slot of the same number, except that entry 14 shows slot 13, and slots 92 to 94
 * hold the second texts of entries 3, 49 and 65.
 */
#include "analysis/identify_track.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "analysis/track_tables.h"

namespace kolvari {
namespace {

// Entry 1 reads index 0. An entry of 0 would become a huge index through the cast to std::size_t,
// so callers start at 1.
std::int32_t Start(int entry) { return TrackStartSignatures[static_cast<std::size_t>(entry - 1)]; }
std::string Slot(int slot) { return TrackDisplayNames[static_cast<std::size_t>(slot - 1)]; }

struct IdentifyCase {
    const char* what;
    // Wider than the summary's field and cast back to 32 bits in the test, so a case must stay in
    // that range to keep its value.
    std::int64_t position;
    std::int32_t speed;
    std::string expected;
};

class IdentifyTrackTable : public ::testing::TestWithParam<IdentifyCase> {};

TEST_P(IdentifyTrackTable, GivesTheTrackText) {
    const IdentifyCase& c = GetParam();
    RaceSummary summary;
    // A text already present proves that a failed match overwrites TrackName too, instead of
    // leaving it as it was.
    summary.TrackName = "left over";
    summary.PositionSignature = static_cast<std::int32_t>(c.position);
    summary.SpeedSignature = c.speed;
    IdentifyTrack(summary);
    EXPECT_EQ(summary.TrackName, c.expected) << c.what;
}

const std::string kNone = "not identified";

// A plain entry matches up to 30 away and no longer at 31. Entries 18 and 19 are 61 apart, so
// their ranges end side by side without overlapping. Around entry 13 the offsets 0, 12, 13, 20 and
// 30 give slot 13, while 5 and 31 give nothing, although 5 is nearer than 13. For the shared start
// places a speed that is off by one matches neither text, and both are shown joined by " / ".
INSTANTIATE_TEST_SUITE_P(
    StartPlaces, IdentifyTrackTable,
    ::testing::Values(
        IdentifyCase {"entry 1 exact, speed 0", Start(1), 0, Slot(1)},
        IdentifyCase {"entry 1 + 30", Start(1) + 30, 5, Slot(1)},
        IdentifyCase {"entry 1 - 30", Start(1) - 30, 5, Slot(1)},
        IdentifyCase {"entry 1 + 31", Start(1) + 31, 5, kNone},
        IdentifyCase {"entry 1 - 31", Start(1) - 31, 5, kNone},
        IdentifyCase {"entry 87, last ascending", Start(87), 1, Slot(87)},
        IdentifyCase {"entry 91, last", Start(91) - 17, 1, Slot(91)},
        IdentifyCase {"entry 18 + 30 lies 31 from entry 19", Start(18) + 30, 0, Slot(18)},
        IdentifyCase {"entry 19 - 30 lies 31 from entry 18", Start(19) - 30, 0, Slot(19)},
        // The close pair 13 and 14: not a nearest-entry rule.
        IdentifyCase {"entry 13 exact", Start(13), 0, Slot(13)},
        IdentifyCase {"entry 14 exact shows slot 13", Start(14), 0, Slot(13)},
        IdentifyCase {"13 + 5", Start(13) + 5, 0, kNone},
        IdentifyCase {"13 - 5", Start(13) - 5, 0, kNone},
        IdentifyCase {"13 - 12", Start(13) - 12, 0, kNone},
        IdentifyCase {"13 - 13", Start(13) - 13, 0, Slot(13)},
        IdentifyCase {"13 + 13, 1 from entry 14", Start(13) + 13, 0, Slot(13)},
        IdentifyCase {"13 + 20, 8 from entry 14", Start(13) + 20, 0, Slot(13)},
        IdentifyCase {"13 + 30", Start(13) + 30, 0, Slot(13)},
        IdentifyCase {"13 + 31, 19 from entry 14", Start(13) + 31, 0, kNone},
        IdentifyCase {"13 + 42, 30 from entry 14", Start(13) + 42, 0, kNone},
        IdentifyCase {"13 - 30", Start(13) - 30, 0, Slot(13)},
        IdentifyCase {"13 - 31", Start(13) - 31, 0, kNone},
        // Shared start places, told apart by the exact first speed.
        IdentifyCase {"entry 3, first speed", Start(3), 1282946, Slot(3)},
        IdentifyCase {"entry 3, second speed", Start(3), 1272902, Slot(92)},
        IdentifyCase {"entry 3 + 30, second speed", Start(3) + 30, 1272902, Slot(92)},
        IdentifyCase {"entry 3, speed 0", Start(3), 0, Slot(3) + " / " + Slot(92)},
        IdentifyCase {"entry 3, one above the first", Start(3), 1282947, Slot(3) + " / " + Slot(92)},
        IdentifyCase {"entry 49, first speed", Start(49), 1181553, Slot(49)},
        IdentifyCase {"entry 49, second speed", Start(49), 1292310, Slot(93)},
        IdentifyCase {"entry 49, other speed", Start(49), 1292311, Slot(49) + " / " + Slot(93)},
        IdentifyCase {"entry 65, first speed", Start(65), 1266037, Slot(65)},
        IdentifyCase {"entry 65, second speed", Start(65), 1266324, Slot(94)},
        IdentifyCase {"entry 65, other speed", Start(65) - 3, -1, Slot(65) + " / " + Slot(94)},
        IdentifyCase {"speed irrelevant elsewhere", Start(4), 1282946, Slot(4)},
        IdentifyCase {"largest", std::numeric_limits<std::int32_t>::max(), 1282946, kNone},
        IdentifyCase {"smallest", std::numeric_limits<std::int32_t>::min(), 0, kNone},
        IdentifyCase {"zero", 0, 0, kNone}));

TEST(IdentifyTrack, EveryPlainEntryShowsItsOwnSlotWhateverTheSpeed) {
    for (int entry = 1; entry <= kTrackEntryCount; ++entry) {
        // Entries 3, 49 and 65 depend on the speed, and entry 14 shows the text of slot 13, so
        // none of them fits the plain rule.
        if (entry == 3 || entry == 14 || entry == 49 || entry == 65) {
            continue;
        }
        // 1282946 is the first speed of entry 3; using it on the other entries shows that the
        // speed comparison does not leak into them.
        for (std::int32_t speed : {0, 1282946, -7}) {
            EXPECT_EQ(TrackTextFor(Start(entry), speed), Slot(entry)) << "entry " << entry;
        }
    }
}

// The same summary is used twice: the joined text from speed 0 has to give way to the single text
// once the exact speed is set, so no state from the first call may decide the second.
TEST(IdentifyTrack, LastCallDecides) {
    RaceSummary summary;
    summary.PositionSignature = Start(3);
    summary.SpeedSignature = 0;
    IdentifyTrack(summary);
    EXPECT_EQ(summary.TrackName, Slot(3) + " / " + Slot(92));
    summary.SpeedSignature = 1282946;
    IdentifyTrack(summary);
    EXPECT_EQ(summary.TrackName, Slot(3));
}

TEST(TrackTables, DisplayTextsKeepTheirShape) {
    std::set<std::string> seen;
    for (int slot = 1; slot <= kTrackSlotCount; ++slot) {
        const std::string text = Slot(slot);
        EXPECT_GE(text.size(), 8u) << slot;
        EXPECT_LE(text.size(), 41u) << slot;
        for (char c : text) {
            // Printable ASCII only. A byte above 0x7F fails whether char is signed or not: as a
            // negative value it misses the lower bound, otherwise the upper one.
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << slot;
        }
        // Slot 14 repeats slot 13 on purpose, as checked below, so inserting it here would fail.
        if (slot != 14) {
            EXPECT_TRUE(seen.insert(text).second) << "slot " << slot << " repeats another";
        }
    }
    EXPECT_EQ(Slot(13), Slot(14));
    EXPECT_EQ(Slot(42).size(), 41u);

    // Counts the joiners and adds one, so a text without the joiner is one part.
    auto parts = [](const std::string& text, const std::string& joiner) {
        std::size_t count = 1;
        for (std::size_t at = text.find(joiner); at != std::string::npos; at = text.find(joiner, at + 1)) {
            ++count;
        }
        return count;
    };
    for (int slot : {1, 18, 28, 36, 54, 76, 79}) {
        EXPECT_EQ(parts(Slot(slot), " / "), 2u) << slot;
    }
    for (int slot : {13, 14, 44}) {
        EXPECT_EQ(parts(Slot(slot), " / "), 3u) << slot;
    }
    // Slot 42 joins its four names with bare slashes. Searching for the spaced joiner finds none
    // and gives 1, which keeps the two styles apart.
    EXPECT_EQ(parts(Slot(42), "/"), 4u);
    EXPECT_EQ(parts(Slot(42), " / "), 1u);
}

// The ascending order is checked up to entry 87; for the later entries the test asks for distinct
// values and nothing about their order.
TEST(TrackTables, StartSignaturesAreDistinctAndAscendUpTo87) {
    for (int entry = 2; entry <= 87; ++entry) {
        EXPECT_LT(Start(entry - 1), Start(entry)) << entry;
    }
    std::set<std::int32_t> distinct(TrackStartSignatures.begin(), TrackStartSignatures.end());
    EXPECT_EQ(distinct.size(), TrackStartSignatures.size());
    // The close-pair cases rely on this gap: 13 + 13 is 1 from entry 14, and 13 + 42 is 30 from
    // it.
    EXPECT_EQ(Start(14) - Start(13), 12);
}

}  // namespace
}  // namespace kolvari
