#include "analysis/signatures.h"

#include <cmath>
#include <limits>

#include "analysis/extended_precision.h"

namespace kolvari {
namespace {

__extension__ using Int128 = __int128;

// A float32 times 100000 is exact in extended precision (24 + 17 bits), so
// the only rounding is nearbyint's, to nearest with ties to even.
long double RoundedHundredThousandths(float value) {
    return std::nearbyint(static_cast<long double>(value) * 100000.0L);
}

std::int64_t ClampToInt64(long double rounded) {
    constexpr long double kTwoTo63 = 9223372036854775808.0L;
    if (rounded >= kTwoTo63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (rounded < -kTwoTo63) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(rounded);
}

std::int32_t ClampToInt32(Int128 value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t PositionSignatureOf(const Position& position) {
    // Summed exactly: three values within the 64-bit range cannot overflow 128 bits.
    const Int128 sum = Int128 {ClampToInt64(RoundedHundredThousandths(position.x))} +
                       Int128 {ClampToInt64(RoundedHundredThousandths(position.y))} +
                       Int128 {ClampToInt64(RoundedHundredThousandths(position.z))};
    return ClampToInt32(sum);
}

std::int32_t SpeedSignatureOf(float speed) {
    if (std::isnan(speed)) {
        return 0;
    }
    return ClampToInt32(Int128 {ClampToInt64(RoundedHundredThousandths(speed))});
}

}  // namespace kolvari
