#pragma once

#include <cstdint>

#include "analysis/position.h"

namespace kolvari {

// The sum of the position's coordinates in units of 0.00001, each coordinate
// rounded to that unit first (ties to even). Out-of-range sums are clamped to
// the signed 32-bit range, which no start place comes near.
std::int32_t PositionSignatureOf(const Position& position);

// The speed in units of 0.00001 km/h, rounded (ties to even) and clamped to
// the signed 32-bit range.
std::int32_t SpeedSignatureOf(float speed);

}  // namespace kolvari
