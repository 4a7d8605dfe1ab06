#pragma once

#include <limits>

// The motion statistics must come out the same to the last bit on every
// machine: they are computed in the x87 80-bit format (64-bit significand).
// A compiler whose long double is anything else would print other figures.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with a 64-bit significand");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24,
              "float must be IEEE 754 single precision");
