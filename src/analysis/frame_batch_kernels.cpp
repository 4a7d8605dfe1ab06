#include "analysis/frame_batch_kernels.h"

#include <string_view>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define KOLVARI_WIDE_FRAME_KERNELS 1
#include <immintrin.h>
#if defined(__clang__)
// glibc's header spells C's boolean type, which g++ accepts in C++ and clang
// (the fuzz targets' compiler) does not.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#endif

namespace kolvari {
namespace {

void DecodeWithSse2(FrameBatch& batch, const unsigned char* bytes, int frames) { batch.Decode(bytes, frames); }
void MeasureWithSse2(FrameBatch& batch) { MeasureBatchSteps(batch); }

#if defined(KOLVARI_WIDE_FRAME_KERNELS)

// The positions of two frames, `low` and `high`, in the two halves of one
// vector, cleaned as FrameBatch::Decode cleans one; `zeroBits` gets the low
// frame's zero bits in bits 0 to 2 and the high frame's in bits 4 to 6.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 CleanTwo(const unsigned char* low,
                                                                   const unsigned char* high, int& zeroBits) {
    const __m256i magnitude = _mm256_set1_epi32(0x7FFFFFFF);
    const __m256i largestTiny = _mm256_set1_epi32(static_cast<int>(coordinate_limits::kLargestTiny));
    const __m256i firstNonFinite = _mm256_set1_epi32(static_cast<int>(coordinate_limits::kFirstNonFinite));
    const __m256i word =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
    const __m256i size = _mm256_and_si256(word, magnitude);
    // Magnitudes as bit patterns are non-negative 32-bit integers.
    const __m256i kept =
        _mm256_and_si256(_mm256_cmpgt_epi32(size, largestTiny), _mm256_cmpgt_epi32(firstNonFinite, size));
    zeroBits = ~_mm256_movemask_ps(_mm256_castsi256_ps(kept)) & 0x77;
    return _mm256_castsi256_ps(_mm256_and_si256(word, kept));
}

// FrameBatch::Decode eight frames at a time: frames i to i + 3 in the low
// halves of four vectors, i + 4 to i + 7 in the high halves, turned into
// columns half by half. Each position is read as 16 bytes, as there; the
// last frame and the rest are left to FrameBatch::DecodeFrom.
[[gnu::target("avx2")]] void DecodeWithAvx2(FrameBatch& batch, const unsigned char* bytes, int frames) {
    constexpr int kRecord = race_file::kFrameRecordSize;
    batch.count = frames;
    int i = 1;
    for (; i + 7 < frames; i += 8, bytes += 8 * kRecord) {
        int z0 = 0;
        int z1 = 0;
        int z2 = 0;
        int z3 = 0;
        const __m256 f0 = CleanTwo(bytes, bytes + 4 * kRecord, z0);
        const __m256 f1 = CleanTwo(bytes + kRecord, bytes + 5 * kRecord, z1);
        const __m256 f2 = CleanTwo(bytes + 2 * kRecord, bytes + 6 * kRecord, z2);
        const __m256 f3 = CleanTwo(bytes + 3 * kRecord, bytes + 7 * kRecord, z3);
        const __m256 xy01 = _mm256_unpacklo_ps(f0, f1);  // x0 x1 y0 y1
        const __m256 xy23 = _mm256_unpacklo_ps(f2, f3);
        const __m256 zw01 = _mm256_unpackhi_ps(f0, f1);  // z0 z1 . .
        const __m256 zw23 = _mm256_unpackhi_ps(f2, f3);
        _mm256_storeu_ps(batch.x + i, _mm256_shuffle_ps(xy01, xy23, 0x44));
        _mm256_storeu_ps(batch.y + i, _mm256_shuffle_ps(xy01, xy23, 0xEE));
        _mm256_storeu_ps(batch.z + i, _mm256_shuffle_ps(zw01, zw23, 0x44));
        const int bits[] = {z0, z1, z2, z3};
        for (int k = 0; k < 4; ++k) {
            batch.zeros[i + k] = static_cast<std::uint8_t>(bits[k] & 7);
            batch.zeros[i + 4 + k] = static_cast<std::uint8_t>(bits[k] >> 4);
        }
    }
    batch.DecodeFrom(i, bytes);
}

[[gnu::target("avx2")]] void MeasureWithAvx2(FrameBatch& batch) { MeasureBatchSteps(batch); }

// Eight lanes a vector: g++ would stay at 256 bits by itself. (clang, which
// builds the fuzz targets, knows no such target option and picks its own width.)
#if defined(__clang__)
#define KOLVARI_AVX512_TARGET "avx512f,avx512vl,avx512dq,avx512bw"
#else
#define KOLVARI_AVX512_TARGET "avx512f,avx512vl,avx512dq,avx512bw,prefer-vector-width=512"
#endif
[[gnu::target(KOLVARI_AVX512_TARGET)]] void MeasureWithAvx512(FrameBatch& batch) { MeasureBatchSteps(batch); }
#endif

// Whether 512-bit work keeps its speed. On AMD's processors the AVX-512
// kernel made kolvari-dat faster than the AVX2 one; on Intel's it made the
// whole process slower, the kernel's copying of the file included (they
// lower their clock for a while after heavy 512-bit work). SSE4a, which AMD's
// processors have and Intel's never had, tells them apart from glibc's record
// without asking the processor again.
bool Avx512KeepsItsSpeed() {
#if defined(KOLVARI_WIDE_FRAME_KERNELS)
    return CPU_FEATURE_PRESENT(SSE4A);
#else
    return false;
#endif
}

}  // namespace

std::vector<FrameBatchKernel> RunnableFrameBatchKernels() {
    std::vector<FrameBatchKernel> kernels {{"sse2", DecodeWithSse2, MeasureWithSse2}};
#if defined(KOLVARI_WIDE_FRAME_KERNELS)
    // glibc's record of what the processor runs, made when the program was
    // loaded: "active" includes the operating system's saving of the wide
    // registers. (libgcc's __builtin_cpu_supports would ask the processor
    // again at every start, and CPUID traps to the hypervisor on a virtual
    // machine: about 8 % of a 1,000-frame run of kolvari-dat.)
    if (CPU_FEATURE_ACTIVE(AVX2)) {
        kernels.push_back({"avx2", DecodeWithAvx2, MeasureWithAvx2});
    }
    if (CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512VL) && CPU_FEATURE_ACTIVE(AVX512DQ) &&
        CPU_FEATURE_ACTIVE(AVX512BW)) {
        kernels.push_back({"avx512", DecodeWithAvx2, MeasureWithAvx512});
    }
#endif
    return kernels;
}

const FrameBatchKernel& FrameLoopKernel() {
    static const FrameBatchKernel chosen = [] {
        std::vector<FrameBatchKernel> kernels = RunnableFrameBatchKernels();
        if (std::string_view(kernels.back().name) == "avx512" && !Avx512KeepsItsSpeed()) {
            kernels.pop_back();
        }
        return kernels.back();
    }();
    return chosen;
}

}  // namespace kolvari
