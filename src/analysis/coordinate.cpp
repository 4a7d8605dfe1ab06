#include "analysis/coordinate.h"

#include <bit>
#include <cmath>

#include "analysis/extended_precision.h"
#include "analysis/race_file_layout.h"

namespace kolvari {

float DecodeCoordinate(std::uint32_t bits) {
    for (std::uint32_t pattern : race_file::kNoValuePatterns) {
        if (bits == pattern) {
            return 0.0f;
        }
    }
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) {
        return 0.0f;
    }
    // The extended value nearest to 0.000001: the float nearest to it lies
    // just below and is cleaned, the next float above is kept.
    constexpr long double kTiny = 0.000001L;
    if (std::fabs(static_cast<long double>(value)) < kTiny) {
        return 0.0f;
    }
    return value;
}

}  // namespace kolvari
