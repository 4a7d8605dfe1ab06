#pragma once

#include <vector>

#include "analysis/frame_batch.h"

namespace kolvari {

// One compilation of MeasureBatchSteps for an instruction set. Every kernel
// gives the same bits: the wider ones only take more steps per instruction.
struct StepLengthKernel {
    const char* name;  // "sse2", "avx2" or "avx512"
    void (*measure)(FrameBatch& batch);
};

// The kernels this processor (and its operating system) can run, from SSE2,
// which every x86-64 has, to the widest. The Windows build has SSE2 alone:
// its compiler does not keep the stack aligned for spilled 32-byte vectors.
std::vector<StepLengthKernel> RunnableStepLengthKernels();

// The widest runnable kernel: the one the frame loop uses. Chosen once.
const StepLengthKernel& FrameLoopStepLengthKernel();

}  // namespace kolvari
