#include "analysis/step_arithmetic.h"

namespace kolvari {

float ExtendedStepDistance(const Position& from, const Position& to) {
    const long double dx = static_cast<long double>(to.x) - from.x;
    const long double dy = static_cast<long double>(to.y) - from.y;
    const long double dz = static_cast<long double>(to.z) - from.z;
    // The analysis is built without errno from math functions, so this is
    // the x87 square root instruction (the argument is never negative).
    return static_cast<float>(std::sqrt((dx * dx + dy * dy) + dz * dz));
}

}  // namespace kolvari
