// Whether a batch is all quiet: the condition under which the frame loop
// takes the batch's steps without the rules' decisions. Every step-length
// kernel is asked, with the unusual step at the start, in the middle and at
// the end of batches of several counts, so that it falls in the vector part
// and in the scalar remainder of each kernel's loop.
#include "analysis/frame_batch.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/step_length_kernels.h"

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
    for (const StepLengthKernel& kernel : RunnableStepLengthKernels()) {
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

}  // namespace
}  // namespace kolvari
