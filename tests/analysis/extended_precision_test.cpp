// The figures are computed in long double, which only gives the 64-bit
// significand when the x87 unit's precision control says so. The C runtime
// sets it at start-up (and a runtime that starts at 53 bits, as some Windows
// runtimes do, would silently print other figures), so it is checked here,
// while the analysis is reading a race file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/extended_precision.h"
#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "batch/ordered_workers.h"
#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"
#include "support/collecting_result_list.h"
#include "support/race_lines.h"

namespace kolvari {
namespace {

std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

void SetX87ControlWord(std::uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }

// Bits 8 and 9: 0 = 24-bit, 2 = 53-bit, 3 = 64-bit significand.
int PrecisionControl(std::uint16_t word) { return (word >> 8) & 3; }
// Bits 10 and 11: 0 = to nearest (ties to even).
int RoundingControl(std::uint16_t word) { return (word >> 10) & 3; }

// A race file in memory that notes the control word whenever the analysis
// asks it for bytes.
class ControlWordProbe final : public ByteSource {
public:
    explicit ControlWordProbe(std::string bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Size() override {
        seen.push_back(X87ControlWord());
        return static_cast<std::int64_t>(bytes_.size());
    }
    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t count) override {
        seen.push_back(X87ControlWord());
        if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size()) {
            return 0;
        }
        const std::size_t n = std::min(count, bytes_.size() - static_cast<std::size_t>(offset));
        std::memcpy(buffer, bytes_.data() + offset, n);
        return static_cast<std::int64_t>(n);
    }

    std::vector<std::uint16_t> seen;

private:
    std::string bytes_;
};

void ExpectSixtyFourBitsToNearest(const std::vector<std::uint16_t>& seen) {
    ASSERT_FALSE(seen.empty());
    for (std::uint16_t word : seen) {
        EXPECT_EQ(PrecisionControl(word), 3) << "x87 control word 0x" << std::hex << word;
        EXPECT_EQ(RoundingControl(word), 0) << "x87 control word 0x" << std::hex << word;
    }
}

TEST(X87Precision, IsSixtyFourBitsAndRoundsToNearestWhileARaceIsRead) {
    ControlWordProbe probe(testing::MakeSyntheticRide({}).Bytes());
    RaceSummary summary;
    testing::CollectingResultList results;
    ReadRaceContent(probe, summary, results);

    ASSERT_TRUE(results.lines.empty());
    ExpectSixtyFourBitsToNearest(probe.seen);
}

// The calling thread's control word at 53-bit precision for a while.
class FiftyThreeBits {
public:
    FiftyThreeBits() : saved_(X87ControlWord()) {
        SetX87ControlWord(static_cast<std::uint16_t>((saved_ & ~0x0300u) | 0x0200u));
    }
    FiftyThreeBits(const FiftyThreeBits&) = delete;
    FiftyThreeBits& operator=(const FiftyThreeBits&) = delete;
    ~FiftyThreeBits() { SetX87ControlWord(saved_); }

private:
    std::uint16_t saved_;
};

// Many race files are read on worker threads, which the C runtime's start-up
// never saw: each must set its precision itself. A new thread starts with the
// system's default (53 bits on Windows) or, on Linux, with the settings of the
// thread that started it, here 53 bits too.
TEST(X87Precision, IsSixtyFourBitsInTheWorkersThatReadRaces) {
    const std::string race = testing::MakeSyntheticRide({.frames = 400}).Bytes();
    std::vector<std::uint16_t> seen;
    const FiftyThreeBits starter;
    batch::RunInOrder<std::vector<std::uint16_t>>(
        4, 2, 2,
        [&race](std::size_t) {
            ControlWordProbe probe(race);
            RaceSummary summary;
            testing::CollectingResultList results;
            ReadRaceContent(probe, summary, results);
            return results.lines.empty() ? probe.seen : std::vector<std::uint16_t>();
        },
        [&seen](std::size_t, std::vector<std::uint16_t>&& words) {
            EXPECT_FALSE(words.empty());
            seen.insert(seen.end(), words.begin(), words.end());
        });
    ExpectSixtyFourBitsToNearest(seen);
}

TEST(X87Precision, LongDoubleArithmeticKeepsSixtyFourBits) {
    // 1 + 2^-63 exists only with a 64-bit significand; at 53 bits the sum is 1.
    volatile long double one = 1.0L;
    volatile long double tiny = 0x1p-63L;
    const long double sum = one + tiny;
    EXPECT_EQ(sum - one, tiny);
    // A tie at the last place goes to even: 1 + 2^-64 is exactly halfway
    // between 1 and 1 + 2^-63.
    volatile long double half = 0x1p-64L;
    EXPECT_EQ(one + half, one);
    EXPECT_EQ((one + tiny) + half, one + 2 * tiny);
}

}  // namespace
}  // namespace kolvari
