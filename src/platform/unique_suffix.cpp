/*
 * Mixes the clock, the process id and a call count with XOR and turns the result into text four
 * bits at a time, lowest first.
 */
#include "platform/unique_suffix.h"

#include <atomic>

#include "text/hex_digits.h"

namespace kolvari {

std::string UniqueSuffix(unsigned long long clock, unsigned long long processId) {
    static std::atomic<unsigned long> counter {0};
    // The multiplier is odd, so counts that differ in their low 48 bits still differ in the 48
    // bits used.
    unsigned long long mixed = clock ^ (processId << 32) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text.push_back(HexDigit(mixed));
        mixed >>= 4;
    }
    return text;
}

}  // namespace kolvari
