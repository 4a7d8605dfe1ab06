#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "analysis/coordinate.h"
#include "analysis/position.h"
#include "analysis/race_file_layout.h"
#include "analysis/step_arithmetic.h"

namespace kolvari {

// Consecutive frames decoded from the file together, kept as columns, so that
// the step lengths of all of them come out of one loop the compiler turns into
// vector instructions. Slot 0 holds the position before the batch (the last
// of the batch before; all zero before the first frame), slots 1 to count the
// batch's own frames.
struct FrameBatch {
    static constexpr int kCapacity = 256;

    int count = 0;
    alignas(64) float x[kCapacity + 1] = {};
    alignas(64) float y[kCapacity + 1] = {};
    alignas(64) float z[kCapacity + 1] = {};
    // For each slot, one bit per coordinate that reads as 0 (bit 0 x, 1 y, 2 z).
    alignas(64) std::uint8_t zeros[kCapacity + 1] = {7};
    // The float32 length of the step into slot i + 1, and whether it is the
    // extended-precision length (else it is to be computed that way).
    alignas(64) float length[kCapacity] = {};
    alignas(64) std::int32_t lengthIsExact[kCapacity] = {};
    // Every frame of the batch is a plain step: no coordinate reads as 0,
    // every length is exact and, as a speed, at most kSpikeSpeed (so also
    // under the 1 m of a distance break). Unless a spike or a signature is
    // pending, the rules then decide nothing but the route and the maximum.
    bool allQuiet = false;

    Position At(int slot) const { return {x[slot], y[slot], z[slot]}; }

    // Starts a batch after the one decoded last: its last frame moves to slot 0.
    void CarryLastFrame() {
        x[0] = x[count];
        y[0] = y[count];
        z[0] = z[count];
        zeros[0] = zeros[count];
        count = 0;
    }

    // Decodes `frames` frames (at most kCapacity) whose records start at
    // `bytes`, one record size apart; the last needs only its position.
    void Decode(const unsigned char* bytes, int frames) {
        count = frames;
        DecodeFrom(1, bytes);
    }

    // Decodes slots `first` to count, the record of slot `first` at `bytes`.
    void DecodeFrom(int first, const unsigned char* bytes) {
        const int frames = count;
        int i = first;
#if defined(__SSE2__)
        // Four frames at a time: each position read as 16 bytes (the record
        // goes on after it, except for the last frame, which is left to the
        // loop below), cleaned as one vector, the four turned into columns.
        const __m128i magnitude = _mm_set1_epi32(0x7FFFFFFF);
        const __m128i largestTiny = _mm_set1_epi32(static_cast<int>(coordinate_limits::kLargestTiny));
        const __m128i firstNonFinite = _mm_set1_epi32(static_cast<int>(coordinate_limits::kFirstNonFinite));
        const auto clean = [&](const unsigned char* at, int& zeroBits) {
            const __m128i word = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i size = _mm_and_si128(word, magnitude);
            // Magnitudes as bit patterns are non-negative 32-bit integers.
            const __m128i kept = _mm_and_si128(_mm_cmpgt_epi32(size, largestTiny), _mm_cmpgt_epi32(firstNonFinite, size));
            zeroBits = ~_mm_movemask_ps(_mm_castsi128_ps(kept)) & 7;
            return _mm_castsi128_ps(_mm_and_si128(word, kept));
        };
        for (; i + 3 < frames; i += 4, bytes += 4 * race_file::kFrameRecordSize) {
            int z0 = 0;
            int z1 = 0;
            int z2 = 0;
            int z3 = 0;
            __m128 f0 = clean(bytes, z0);
            __m128 f1 = clean(bytes + race_file::kFrameRecordSize, z1);
            __m128 f2 = clean(bytes + 2 * race_file::kFrameRecordSize, z2);
            __m128 f3 = clean(bytes + 3 * race_file::kFrameRecordSize, z3);
            _MM_TRANSPOSE4_PS(f0, f1, f2, f3);
            _mm_storeu_ps(x + i, f0);
            _mm_storeu_ps(y + i, f1);
            _mm_storeu_ps(z + i, f2);
            zeros[i] = static_cast<std::uint8_t>(z0);
            zeros[i + 1] = static_cast<std::uint8_t>(z1);
            zeros[i + 2] = static_cast<std::uint8_t>(z2);
            zeros[i + 3] = static_cast<std::uint8_t>(z3);
        }
#endif
        for (; i <= frames; ++i, bytes += race_file::kFrameRecordSize) {
            const std::uint32_t bx = LittleEndianWord(bytes);
            const std::uint32_t by = LittleEndianWord(bytes + 4);
            const std::uint32_t bz = LittleEndianWord(bytes + 8);
            x[i] = DecodeCoordinate(bx);
            y[i] = DecodeCoordinate(by);
            z[i] = DecodeCoordinate(bz);
            zeros[i] = static_cast<std::uint8_t>(coordinate_limits::ReadsAsZero(bx) |
                                                 (coordinate_limits::ReadsAsZero(by) << 1) |
                                                 (coordinate_limits::ReadsAsZero(bz) << 2));
        }
    }
};

// The step lengths of the whole batch, whether or not each step is taken,
// and whether the batch is all quiet. The coordinates are finite (cleaned),
// so every length is too. The loop of every step-length kernel: each
// compiles it for its own instruction set, with the same IEEE operations in
// the same order, so every kernel gives the same bits.
[[gnu::always_inline]] inline void MeasureBatchSteps(FrameBatch& batch) {
    std::int32_t unusual = 0;
    for (int i = 0; i < batch.count; ++i) {
        const double stepLength = DoubleStepLength(batch.At(i), batch.At(i + 1));
        const float stepDistance = static_cast<float>(stepLength);
        const std::int32_t exact = DoubleStepIsSafe(stepLength);
        batch.length[i] = stepDistance;
        batch.lengthIsExact[i] = exact;
        unusual |= (exact ^ 1) | static_cast<std::int32_t>(SpeedOfStep(stepDistance) > kSpikeSpeed);
    }
    // The zero bits in a loop of their own: bytes among the 32-bit lanes
    // above would make that loop's vectors four times as long.
    std::uint8_t zeroBits = 0;
    for (int i = 1; i <= batch.count; ++i) {
        zeroBits |= batch.zeros[i];
    }
    batch.allQuiet = (unusual | zeroBits) == 0;
}

}  // namespace kolvari
