/*
 * Checks block-wise reading over two in-memory sources: one that grows with each read and counts
 * the reads, and one that hands over limited pieces. Two tests ask BlockReader for byte ranges
 * directly. The others run whole synthetic rides through ReadRaceContent, where an empty result
 * list together with an equal RaceSummary shows that the way the bytes arrive makes no difference.
 */
#include "analysis/block_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "analysis/load_race.h"
#include "race_builder/synthetic_ride.h"
#include "support/collecting_result_list.h"
#include "support/race_lines.h"

namespace kolvari {
namespace {

// Bytes in memory, of which only the first `visible` exist so far; after
// every read `growth` more of them appear, as while the game is still writing
// the file.
class GrowingSource final : public ByteSource {
public:
    GrowingSource(std::string bytes, std::size_t visible, std::size_t growth)
        : bytes_(std::move(bytes)), visible_(visible), growth_(growth) {}

    std::int64_t Size() override { return static_cast<std::int64_t>(visible_); }

    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t count) override {
        ++reads;
        const auto at = static_cast<std::size_t>(offset);
        std::size_t n = 0;
        // Keeps the unsigned `visible_ - at` from wrapping when the offset is at or past the
        // visible end; such a read returns 0 bytes.
        if (at < visible_) {
            n = std::min(count, visible_ - at);
            std::memcpy(buffer, bytes_.data() + at, n);
        }
        // Grows only after the copy, so this read still sees the old end and the next one sees the
        // new. Capped at the real length, so ReadAt does not copy past `bytes_`.
        visible_ = std::min(bytes_.size(), visible_ + growth_);
        return static_cast<std::int64_t>(n);
    }

    int reads = 0;

private:
    std::string bytes_;
    std::size_t visible_;
    std::size_t growth_;
};

TEST(BlockReader, ServesRangesAndRefusesWhatLiesBeyondTheEnd) {
    std::string bytes(1000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 251 has no common factor with the block size 64, so the same place in two blocks holds
        // different values here, and bytes served from the wrong block fail the comparison.
        bytes[i] = static_cast<char>(i % 251);
    }
    GrowingSource source(bytes, bytes.size(), 0);
    BlockReader reader(source, 64);
    // 60 and 63 ask for ranges that run across offset 64, the block size; 988 + 12 ends exactly at
    // the 1000th byte.
    for (std::int64_t offset : {0, 60, 63, 500, 988}) {
        const unsigned char* got = reader.Bytes(offset, 12);
        ASSERT_NE(got, nullptr) << offset;
        EXPECT_EQ(std::memcmp(got, bytes.data() + offset, 12), 0) << offset;
    }
    // 989 + 12 = 1001 is one byte too many, and the whole range is refused rather than shortened.
    // The last check shows that the final byte is still served after three refusals.
    EXPECT_EQ(reader.Bytes(989, 12), nullptr);
    EXPECT_EQ(reader.Bytes(1000, 1), nullptr);
    EXPECT_EQ(reader.Bytes(-1, 1), nullptr);
    EXPECT_NE(reader.Bytes(999, 1), nullptr);
}

TEST(BlockReader, ReadsAFileThatIsStillGrowingToItsCurrentEnd) {
    const std::string whole = testing::MakeSyntheticRide({.frames = 3000}).Bytes();
    RaceSummary complete;
    testing::CollectingResultList lines;
    GrowingSource all(whole, whole.size(), 0);
    ReadRaceContent(all, complete, lines);
    ASSERT_TRUE(lines.lines.empty());

    // At first only the header and a few frames exist; more appears while
    // the file is read, and the reader keeps reading until it ends.
    GrowingSource growing(whole, 32781 + 11 + 20 * 109, 100 * 109);
    RaceSummary summary;
    ReadRaceContent(growing, summary, lines);
    EXPECT_TRUE(lines.lines.empty());
    // Proves that the file was really read in several steps while it grew; otherwise equal
    // summaries would say little.
    EXPECT_GT(growing.reads, 3);
    EXPECT_EQ(summary, complete);
}

TEST(BlockReader, ReadsALongRaceInFewLargeReads) {
    const std::string whole = testing::MakeSyntheticRide({.frames = 30000}).Bytes();
    GrowingSource source(whole, whole.size(), 0);
    RaceSummary summary;
    testing::CollectingResultList lines;
    ReadRaceContent(source, summary, lines);
    EXPECT_TRUE(lines.lines.empty());
    // The division rounds down, so the spare 3 covers a partial last block and leaves a little
    // room for extra reads.
    EXPECT_LE(source.reads, static_cast<int>(whole.size() / BlockReader::kDefaultBlockSize) + 3);
}

// Hands over at most `piece` bytes per read, as a pipe or a network file
// system may.
class PieceSource final : public ByteSource {
public:
    PieceSource(const std::string& bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t count) override {
        const auto at = static_cast<std::size_t>(offset);
        if (at >= bytes_.size()) {
            return 0;
        }
        // With a piece of 1, a request for 4096 bytes gets a single byte, so the caller has to go
        // on asking until it has enough.
        const std::size_t n = std::min({count, piece_, bytes_.size() - at});
        std::memcpy(buffer, bytes_.data() + at, n);
        return static_cast<std::int64_t>(n);
    }

private:
    // A reference, not a copy: the string given to the constructor must outlive the source.
    const std::string& bytes_;
    std::size_t piece_;
};

TEST(BlockReader, ShortReadsOfAnySizeChangeNothing) {
    const std::string whole = testing::MakeSyntheticRide({.frames = 3000}).Bytes();
    RaceSummary complete;
    testing::CollectingResultList lines;
    GrowingSource all(whole, whole.size(), 0);
    ReadRaceContent(all, complete, lines);
    for (const std::size_t piece : {1u, 3u, 11u, 4096u, 100000u}) {
        SCOPED_TRACE(piece);
        PieceSource source(whole, piece);
        RaceSummary summary;
        ReadRaceContent(source, summary, lines);
        EXPECT_TRUE(lines.lines.empty());
        EXPECT_EQ(summary, complete);
    }
}

TEST(BlockReader, ReadersAliveAtOnceKeepTheirOwnBlocks) {
    std::string a(300, 'a');
    std::string b(300, 'b');
    GrowingSource sourceA(a, a.size(), 0);
    GrowingSource sourceB(b, b.size(), 0);
    {
        BlockReader first(sourceA, 64);
        ASSERT_NE(first.Bytes(0, 4), nullptr);
    }
    // The block the first reader left is reused, never shared.
    BlockReader second(sourceA, 64);
    BlockReader third(sourceB, 64);
    const unsigned char* fromSecond = second.Bytes(10, 4);
    const unsigned char* fromThird = third.Bytes(10, 4);
    ASSERT_NE(fromSecond, nullptr);
    ASSERT_NE(fromThird, nullptr);
    // Asks `second` again after `third` has loaded its block, while `fromThird` is the pointer
    // from before this call. If the two shared a block, one of them would show the other's letter.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.Bytes(10, 4)), 4), "aaaa");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fromThird), 4), "bbbb");
}

}  // namespace
}  // namespace kolvari
