#pragma once

namespace kolvari::pictures {

// Round values for axes and scale bars: 1, 2 or 5 times a power of ten.
// Worked out with multiplications and divisions by ten only (no logarithm),
// so every platform gets the same values to the last bit.

// The tick marks of an axis over [low, high]: `first` is the first multiple of
// `step` at or above `low`, and there are `count` of them up to `high`.
// `decimals` is how many digits after the point their labels need.
struct AxisTicks {
    double first = 0.0;
    double step = 1.0;
    int count = 0;
    int decimals = 0;

    double Value(int index) const { return first + static_cast<double>(index) * step; }
};

// Ticks about `approximateCount` of them (at least 2 apart from degenerate
// ranges); a range of zero width or that is not finite gets one tick at low.
AxisTicks NiceTicks(double low, double high, int approximateCount);

// A round value: `digit` (1, 2 or 5) times ten to the power `exponent`, and
// that value as a double (which for large and small powers is not exactly
// the round value: its text is made from the digit and the exponent).
struct RoundValue {
    int digit = 1;
    int exponent = 0;
    double value = 1.0;
};

// The largest round value not above `limit` (limit > 0); 1 for anything else.
RoundValue RoundAtMost(double limit);
double NiceAtMost(double limit);

// The smallest multiple of a round step not below `value` (value > 0), the
// step chosen so that about `approximateCount` steps fit.
double NiceCeiling(double value, int approximateCount);

}  // namespace kolvari::pictures
