#include "analysis/step_length_kernels.h"

namespace kolvari {
namespace {

void MeasureWithSse2(FrameBatch& batch) { MeasureBatchSteps(batch); }

#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define KOLVARI_WIDE_STEP_KERNELS 1

[[gnu::target("avx2")]] void MeasureWithAvx2(FrameBatch& batch) { MeasureBatchSteps(batch); }

// Eight lanes a vector: the compiler would stay at 256 bits by itself.
[[gnu::target("avx512f,avx512vl,avx512dq,avx512bw,prefer-vector-width=512")]] void MeasureWithAvx512(
    FrameBatch& batch) {
    MeasureBatchSteps(batch);
}
#endif

}  // namespace

std::vector<StepLengthKernel> RunnableStepLengthKernels() {
    std::vector<StepLengthKernel> kernels {{"sse2", MeasureWithSse2}};
#if defined(KOLVARI_WIDE_STEP_KERNELS)
    // The checks include the operating system's saving of the wide registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back({"avx2", MeasureWithAvx2});
    }
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw")) {
        kernels.push_back({"avx512", MeasureWithAvx512});
    }
#endif
    return kernels;
}

const StepLengthKernel& FrameLoopStepLengthKernel() {
    static const StepLengthKernel widest = RunnableStepLengthKernels().back();
    return widest;
}

}  // namespace kolvari
