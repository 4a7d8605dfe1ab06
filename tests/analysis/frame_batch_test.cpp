// The frame batch kernels: decoding, and whether a batch is all quiet (the
// condition under which the frame loop takes the batch's steps without the
// rules' decisions). Every kernel the processor runs is asked, for batches of
// several counts, so that each case falls in the vector part and in the
// scalar remainder of each kernel's loops.
#include "analysis/frame_batch.h"

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/coordinate.h"
#include "analysis/frame_batch_kernels.h"
#include "analysis/race_file_layout.h"

namespace kolvari {
namespace {

struct QuietCase {
    const char* what;
    // The step the case puts into a glide, from the position before, and
    // the zero bits of the position it leads to.
    Position step;
    std::uint8_t zeroBits;
    bool quiet;
};

void PrintTo(const QuietCase& c, std::ostream* out) { *out << c.what; }

class AllQuiet : public ::testing::TestWithParam<QuietCase> {};

TEST_P(AllQuiet, EveryKernelAtEveryPlaceOfTheBatch) {
    const QuietCase& c = GetParam();
    // A glide of 0.125 m a tick (45 km/h) along x.
    constexpr Position kGlide {0.125f, 0.0f, 0.0f};
    for (const FrameBatchKernel& kernel : RunnableFrameBatchKernels()) {
        for (const int count : {1, 2, 3, 5, 8, 9, 16, 17, 33, 255, FrameBatch::kCapacity}) {
            for (const int at : {1, count / 2 + 1, count}) {
                SCOPED_TRACE(std::string(kernel.name) + ", count " + std::to_string(count) + ", step into slot " +
                             std::to_string(at));
                FrameBatch batch;
                batch.count = count;
                Position p {100.0f, 0.25f, 6.0f};
                for (int slot = 0; slot <= count; ++slot) {
                    const Position& step = slot == at ? c.step : kGlide;
                    p = {p.x + step.x, p.y + step.y, p.z + step.z};
                    batch.x[slot] = p.x;
                    batch.y[slot] = p.y;
                    batch.z[slot] = p.z;
                    batch.zeros[slot] = slot == at ? c.zeroBits : 0;
                }
                kernel.measure(batch);
                EXPECT_EQ(batch.allQuiet, c.quiet);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AllQuiet,
    ::testing::Values(
        QuietCase {"a glide", {0.125f, 0.0f, 0.0f}, 0, true},
        // 0.5 m is 180 km/h: not over the spike speed.
        QuietCase {"a step of exactly the spike speed", {0.0f, 0.0f, 0.5f}, 0, true},
        // Along x from 100 to 132, 2^-14 m more is still a float32 step.
        QuietCase {"a step just over the spike speed", {0.5f + 0x1p-14f, 0.0f, 0.0f}, 0, false},
        QuietCase {"a distance break", {0.0f, 2.0f, 0.0f}, 0, false},
        QuietCase {"a step on all three axes", {0.25f, -0.125f, 0.0625f}, 0, true},
        // A plain step otherwise: 0.28 m, 101 km/h.
        QuietCase {"a coordinate that reads as 0", {0.125f, -0.25f, 0.0f}, 2, false},
        QuietCase {"standing still: a step of length 0, left to the extended form", {0.0f, 0.0f, 0.0f}, 0,
                   false}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return "case" + std::to_string(info.index); });

// Every kernel decodes as DecodeCoordinate and ReadsAsZero do, one
// coordinate at a time: words around every limit of the cleaning (0 and -0,
// the largest tiny magnitude and the next, the largest finite, infinities,
// NaNs, the no-value patterns) and random words, for batches of every count.
// The bytes end right after the last position, so that a read past it is
// caught by the sanitizer build.
TEST(FrameBatchDecode, EveryKernelCleansEveryCoordinateAsOneByOne) {
    const std::uint32_t limits[] = {0u,
                                    0x80000000u,
                                    1u,
                                    coordinate_limits::kLargestTiny,
                                    coordinate_limits::kLargestTiny + 1,
                                    coordinate_limits::kLargestTiny | 0x80000000u,
                                    (coordinate_limits::kLargestTiny + 1) | 0x80000000u,
                                    0x7F7FFFFFu,
                                    0xFF7FFFFFu,
                                    coordinate_limits::kFirstNonFinite,
                                    coordinate_limits::kFirstNonFinite | 0x80000000u,
                                    0x7FC00000u,
                                    0xFFC00001u,
                                    race_file::kNoValuePatterns[0],
                                    race_file::kNoValuePatterns[1],
                                    race_file::kNoValuePatterns[2],
                                    std::bit_cast<std::uint32_t>(100.0f),
                                    std::bit_cast<std::uint32_t>(-6.0773f)};
    std::uint64_t state = 0x2545F4914F6CDD1Du;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state >> 32);
    };
    for (const FrameBatchKernel& kernel : RunnableFrameBatchKernels()) {
        for (int frames = 1; frames <= FrameBatch::kCapacity; ++frames) {
            SCOPED_TRACE(std::string(kernel.name) + ", " + std::to_string(frames) + " frames");
            std::vector<unsigned char> bytes(static_cast<std::size_t>((frames - 1) * race_file::kFrameRecordSize +
                                                                      race_file::kPositionSize));
            std::vector<std::uint32_t> words;
            for (std::size_t at = 0; at < bytes.size(); at += race_file::kFrameRecordSize) {
                for (int axis = 0; axis < 3; ++axis) {
                    const std::uint32_t word = next() % 3 == 0 ? limits[next() % std::size(limits)] : next();
                    words.push_back(word);
                    for (int b = 0; b < 4; ++b) {
                        bytes[at + static_cast<std::size_t>(4 * axis + b)] = static_cast<unsigned char>(word >> (8 * b));
                    }
                }
                // The rest of the record: bytes that are not a position.
                for (std::size_t b = at + 12; b < std::min(bytes.size(), at + race_file::kFrameRecordSize); ++b) {
                    bytes[b] = static_cast<unsigned char>(next());
                }
            }
            FrameBatch batch;
            batch.CarryLastFrame();
            kernel.decode(batch, bytes.data(), frames);
            ASSERT_EQ(batch.count, frames);
            for (int slot = 1; slot <= frames; ++slot) {
                const std::uint32_t* word = &words[static_cast<std::size_t>(3 * (slot - 1))];
                const float expected[] = {DecodeCoordinate(word[0]), DecodeCoordinate(word[1]), DecodeCoordinate(word[2])};
                const float got[] = {batch.x[slot], batch.y[slot], batch.z[slot]};
                int zeros = 0;
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(got[axis]), std::bit_cast<std::uint32_t>(expected[axis]))
                        << "slot " << slot << ", axis " << axis << ", word " << std::hex << word[axis];
                    zeros |= coordinate_limits::ReadsAsZero(word[axis]) << axis;
                }
                EXPECT_EQ(batch.zeros[slot], zeros) << "slot " << slot;
            }
        }
    }
}

// The kernels on offer follow what the processor runs, as libgcc reads it
// from the processor itself (the frame loop asks glibc's record instead): a
// kernel offered that the processor cannot run would fault, one left out
// would leave the frame loop slower than it need be.
TEST(FrameBatchKernels, OfferWhatTheProcessorRunsAndTheFrameLoopTakesTheFastest) {
    std::vector<std::string> expected {"sse2"};
#if defined(__x86_64__) && !defined(_WIN32)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        expected.push_back("avx2");
    }
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw")) {
        expected.push_back("avx512");
    }
#endif
    std::vector<std::string> offered;
    for (const FrameBatchKernel& kernel : RunnableFrameBatchKernels()) {
        offered.push_back(kernel.name);
    }
    EXPECT_EQ(offered, expected);
    // AVX-512 only where 512-bit work keeps its speed: AMD's processors
    // (told apart by SSE4a, which a virtual machine might hide).
#if defined(__x86_64__) && !defined(_WIN32)
    if (expected.back() == "avx512" && !(__builtin_cpu_is("amd") && __builtin_cpu_supports("sse4a"))) {
        expected.pop_back();
    }
#endif
    EXPECT_EQ(std::string(FrameLoopKernel().name), expected.back());
}

}  // namespace
}  // namespace kolvari
