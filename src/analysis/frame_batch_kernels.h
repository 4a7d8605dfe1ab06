#pragma once

#include <vector>

#include "analysis/frame_batch.h"

namespace kolvari {

// The frame loop's two vector passes over a batch, compiled for one
// instruction set: decoding the positions (FrameBatch::Decode) and measuring
// the steps (MeasureBatchSteps). Every kernel gives the same bits: decoding
// moves and masks bits, and the steps are the same IEEE operations in the
// same order; the wider kernels only take more frames per instruction.
struct FrameBatchKernel {
    const char* name;  // "sse2", "avx2" or "avx512"
    void (*decode)(FrameBatch& batch, const unsigned char* bytes, int frames);
    void (*measure)(FrameBatch& batch);
};

// The kernels this processor (and its operating system) can run, from SSE2,
// which every x86-64 has, to the widest. The Windows build has SSE2 alone:
// its compiler does not keep the stack aligned for spilled 32-byte vectors.
std::vector<FrameBatchKernel> RunnableFrameBatchKernels();

// The kernel the frame loop uses, chosen once: the widest runnable one,
// except AVX2 rather than AVX-512 on processors that slow down after 512-bit
// work (all but AMD's).
const FrameBatchKernel& FrameLoopKernel();

}  // namespace kolvari
