#pragma once

#include <cstdint>

namespace kolvari {

// Sets the calling thread's x87 unit to a 64-bit significand, keeping its
// other settings. The C runtime does this for the main thread at start-up,
// but a thread started later gets the system's default, which on Windows is a
// 53-bit significand: every thread that runs the analysis calls this first.
inline void UseExtendedPrecisionInThisThread() {
#if defined(__i386__) || defined(__x86_64__)
    std::uint16_t word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    word = static_cast<std::uint16_t>(word | 0x0300u);  // precision control: 64 bits
    __asm__ __volatile__("fldcw %0" : : "m"(word));
#endif
}

}  // namespace kolvari
