#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "analysis/extended_precision.h"
#include "analysis/position.h"

// The figures of a step, in forms cheaper than the extended-precision chains
// that define them and equal to those chains to the last bit for every input.
// Each form carries its argument; tests/analysis/step_arithmetic_test.cpp
// checks it over the whole input range or over a set built to meet every case
// the argument distinguishes.
//
// The float32 and double operations below must be evaluated in their own
// formats, each result rounded once to nearest (SSE arithmetic), never in x87
// registers.
static_assert(FLT_EVAL_METHOD == 0, "float and double arithmetic must round in their own formats");

namespace kolvari {

// The speed in km/h of a step of `stepDistance` metres per tick (d >= 0),
// defined as float32(d x 100 x 3.6) in extended precision.
//
// d x 100 is exact in extended precision (24 + 5 significant bits). The
// constant 3.6L is 3.6 - 0.4 x 2^-62, so the exact product 100d x 3.6L is
// 360d x (1 - 2^-62/9). 360d needs at most 24 + 6 bits, so it is itself an
// extended number. With 360d in [2^e, 2^(e+1)) the product lies below it by
// less than 2^(e+1) x 2^-62/9 = (4/9) x 2^(e-63), under half the spacing
// 2^(e-63) of extended numbers there; when 360d is exactly 2^e, by
// (4/9) x 2^(e-64), under half the spacing 2^(e-64) just below it. So the
// extended product rounds to 360d exactly, and the chain is float32(360d):
// the correctly rounded float32 product d x 360.0f, with the same overflow to
// infinity, and the same for subnormal d, 0 and infinity.
inline float SpeedOfStep(float stepDistance) { return stepDistance * 360.0f; }
// The argument's widths: 24 + 6 bits fit the extended significand, whose
// 3.6L errs by 0.4 x 2^-62.
static_assert(FLT_MANT_DIG == 24 && LDBL_MANT_DIG == 64 && FLT_MANT_DIG + 6 <= LDBL_MANT_DIG,
              "the speed's argument counts 24-bit floats and a 64-bit extended significand");

// An ordinary step faster than this (km/h) is a spike when it also more than
// doubles the speed of the step before.
inline constexpr float kSpikeSpeed = 180.0f;

// The route after adding an ordinary step: defined as
// float32(extended(route) + step), equal to the float32 sum route + step for
// all finite float32 route and step (infinities and NaNs pass through both
// alike).
//
// Let s = a + b exactly, |a| >= |b|. If s fits the 64-bit significand, the
// extended sum is s and both forms are float32(s). Otherwise let 2^q be the
// quantum (last-bit value) of a and 2^r that of b. s is a multiple of
// 2^min(q, r) and |s| < 2^(q+25), so not fitting 64 bits means r <= q - 40;
// then a is normal (|a| >= 2^(q+23)) and 0 < |b| < 2^(r+24) <= 2^(q-16).
// Every float32 and every midpoint between neighbours at magnitudes of at
// least 2^(q+22) is a multiple of 2^(q-2), the overflow threshold
// 2^128 - 2^103 included; |s| > 2^(q+22). So s lies strictly inside the
// interval between a and a +- 2^(q-2) (on b's side), which holds no float32
// and no midpoint, and float32(s) = a. The extended sum moves s by at most
// half its spacing, 2^(q-40), and never past a (an extended number, rounding
// is monotonic): it stays in the half-open interval from a to within 2^(q-16)
// + 2^(q-40) < 2^(q-2) of a, so it too rounds to a. (The usual rule for
// double rounding: 64 >= 2 x 24 + 2.)
inline float RouteAfterStep(float route, float step) { return route + step; }
static_assert(LDBL_MANT_DIG >= 2 * FLT_MANT_DIG + 2 && LDBL_MAX_EXP > FLT_MAX_EXP,
              "double rounding through extended is harmless only with 2 x 24 + 2 bits and a wider range");

// Whether `speed` is more than twice `previous` (speeds: both >= 0, previous
// not 0, either may be infinite), defined as speed / previous > 2 with the
// quotient in extended precision.
//
// 2 x previous is exact in double (one more exponent, same 24 bits, no
// overflow), so speed > 2 x previous compares the exact quotient q with 2.
// The extended quotient differs from q by at most 2^-63 near 2 and rounding
// is monotonic around the extended number 2, so the two answers could differ
// only if 0 < |q - 2| <= 2^-63. With quanta 2^u of speed and 2^v of previous,
// speed - 2 x previous is a multiple of 2^min(u, v + 1); for q near 2, speed is
// at least as coarse as previous (u >= v: a speed of at least 1.9 times a
// previous of P quanta, P < 2^24, has a quantum of at least 2^v, and
// subnormals share the smallest quantum), so a nonzero difference is at least
// 2^v while previous < 2^(v+24): |q - 2| > 2^-24 unless q = 2. An infinite
// previous gives 0 > 2 and an infinite speed infinity > 2 (false and true in
// both forms), and both infinite gives NaN > 2 and infinity > infinity: false.
static_assert(DBL_MANT_DIG >= FLT_MANT_DIG && DBL_MAX_EXP > FLT_MAX_EXP + 1 && DBL_MIN_EXP < FLT_MIN_EXP - 24,
              "2 x previous must be exact in double, subnormal previous values included");
static_assert(LDBL_MANT_DIG - 1 > FLT_MANT_DIG, "the extended quotient's error 2^-63 must lie under 2^-24");
inline bool MoreThanDoubles(float speed, float previous) {
    return static_cast<double>(speed) > 2.0 * static_cast<double>(previous);
}

// The length of the step from `from` to `to` (finite coordinates), defined
// as float32(sqrt((dx x dx + dy x dy) + dz x dz)) with the differences, the
// products, the sums and the root in extended precision. That is the
// definition itself, and the answer whenever the quick form below cannot
// vouch for its own.
[[gnu::noinline]] float ExtendedStepDistance(const Position& from, const Position& to);

// The same step length computed in double, checked, and only when the check
// fails in extended precision.
//
// Let T be the exact length (of the exact differences), D the double result
// and E the extended one. Finite float32 differences lie below 2^129 and are
// 0 or at least 2^-149, their squares and sums lie within [2^-298, 2^260]:
// nothing overflows or underflows in double, let alone in extended, so each
// operation has a relative error of at most u = 2^-53 in double (v = 2^-64
// in extended). A square of a rounded difference carries at most (1+u)^3, the
// sum of three of them (1+u)^5, the root halves that and adds its own
// rounding: |D - T| <= 3.51u T, and likewise |E - T| <= 3.51v T. With D in
// [2^e, 2^(e+1)) and its last-bit value q = 2^(e-52), T < 2^(e+1) (1 + 4u), so
// |D - E| < 3.6 q.
//
// float32(D) and float32(E) differ only if a rounding boundary of float32 (a
// midpoint between neighbouring float32 values, including 2^128 - 2^103, the
// threshold of overflow) lies between D and E or on one of them. For D a
// normal float32 value or above (D >= 2^-126), the midpoints in D's binade
// are the doubles whose 29 low significand bits are 2^28 exactly; the nearest
// boundary outside the binade is at least 2^(e-25) away. So when the 29 low
// bits of D differ from 2^28 by more than kStepMidpointMargin = 8 (> 3.6)
// last-bit values, float32(D) = float32(E). D below 2^-126 (float32
// subnormals, and 0) goes the extended way too. Evaluated in SSE double with
// -fno-math-errno, sqrt is the correctly rounded instruction.
inline constexpr std::uint32_t kStepMidpointMargin = 8;
// The bound |D - E| < 3.6 q above, in tenths of a last-bit value, and what it
// asks of the margin. (The sharpest bound is lower: tests/analysis/
// step_arithmetic_test.cpp builds steps near it, about 2.27 q.)
inline constexpr std::uint32_t kStepLengthErrorTenths = 36;
static_assert(kStepMidpointMargin * 10 > kStepLengthErrorTenths,
              "the step length's margin must exceed the 3.6 last-bit values the double length may err by");
static_assert(DBL_MANT_DIG - FLT_MANT_DIG == 29 && DBL_MAX_EXP > 2 * FLT_MAX_EXP + 4 && DBL_MIN_EXP < 2 * FLT_MIN_EXP - 50,
              "the check reads 29 low bits, and no square or sum of float32 differences may leave double's range");

// Whether float32 of the double `length` is that of the extended length too,
// by the argument above.
inline bool DoubleStepIsSafe(double length) {
    // The 29 low bits lie in the low 32-bit half: 32-bit arithmetic keeps the
    // batch loop of the step lengths a vector loop on every x86-64.
    constexpr std::uint32_t kLowBits = (std::uint32_t {1} << 29) - 1;
    constexpr std::uint32_t kMidpoint = std::uint32_t {1} << 28;
    constexpr std::uint32_t kMargin = kStepMidpointMargin;
    const std::uint32_t low = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(length)) & kLowBits;
    return (length >= static_cast<double>(FLT_MIN)) & (low - (kMidpoint - kMargin) > 2 * kMargin);
}

// The step length in double, before the check: the same operations in the
// same order as the extended definition.
inline double DoubleStepLength(const Position& from, const Position& to) {
    const double dx = static_cast<double>(to.x) - static_cast<double>(from.x);
    const double dy = static_cast<double>(to.y) - static_cast<double>(from.y);
    const double dz = static_cast<double>(to.z) - static_cast<double>(from.z);
    return std::sqrt((dx * dx + dy * dy) + dz * dz);
}

inline float StepDistance(const Position& from, const Position& to) {
    const double length = DoubleStepLength(from, to);
    if (DoubleStepIsSafe(length)) [[likely]] {
        return static_cast<float>(length);
    }
    return ExtendedStepDistance(from, to);
}

}  // namespace kolvari
