#include "analysis/signatures.h"

#include <cmath>
#include <limits>

#include "analysis/extended_precision.h"

namespace kolvari {
namespace {

// A float32 times 100000 is exact in extended precision (24 + 17 bits), so
// the only rounding is nearbyint's, to nearest with ties to even.
long double RoundedHundredThousandths(float value) {
    return std::nearbyint(static_cast<long double>(value) * 100000.0L);
}

std::int32_t ClampToInt32(long double integral) {
    if (std::isnan(integral)) {
        return 0;
    }
    if (integral > static_cast<long double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (integral < static_cast<long double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(integral);
}

}  // namespace

std::int32_t PositionSignatureOf(const Position& position) {
    // Added in the order x, y, z. While every rounded term fits 64 bits the
    // sums are exact in the 64-bit significand; beyond that the result is far
    // outside the 32-bit range and clamped anyway.
    const long double sum = RoundedHundredThousandths(position.x) + RoundedHundredThousandths(position.y) +
                            RoundedHundredThousandths(position.z);
    return ClampToInt32(sum);
}

std::int32_t SpeedSignatureOf(float speed) { return ClampToInt32(RoundedHundredThousandths(speed)); }

}  // namespace kolvari
