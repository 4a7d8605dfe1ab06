#include "pictures/nice_scale.h"

#include <algorithm>
#include <cmath>

namespace kolvari::pictures {
namespace {

// The power of ten p with p <= value < 10 p, and its exponent (value > 0).
double PowerOfTenBelow(double value, int& exponent) {
    double power = 1.0;
    exponent = 0;
    while (power * 10.0 <= value && exponent < 300) {
        power *= 10.0;
        ++exponent;
    }
    while (power > value && exponent > -300) {
        power /= 10.0;
        --exponent;
    }
    return power;
}

// The round step nearest to `raw` and the decimals its multiples need.
double RoundStep(double raw, int& decimals) {
    int exponent = 0;
    const double power = PowerOfTenBelow(raw, exponent);
    double step = 10.0 * power;
    int stepExponent = exponent + 1;
    if (raw <= 1.5 * power) {
        step = power;
        stepExponent = exponent;
    } else if (raw <= 3.0 * power) {
        step = 2.0 * power;
        stepExponent = exponent;
    } else if (raw <= 7.0 * power) {
        step = 5.0 * power;
        stepExponent = exponent;
    }
    decimals = stepExponent < 0 ? -stepExponent : 0;
    return step;
}

}  // namespace

AxisTicks NiceTicks(double low, double high, int approximateCount) {
    AxisTicks ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) || approximateCount < 1) {
        ticks.first = std::isfinite(low) ? low : 0.0;
        ticks.count = 1;
        return ticks;
    }
    ticks.step = RoundStep((high - low) / approximateCount, ticks.decimals);
    const double firstIndex = std::ceil(low / ticks.step);
    ticks.first = firstIndex * ticks.step;
    const double lastIndex = std::floor(high / ticks.step);
    // At most a few more than asked for; the bound only guards against ranges
    // too far from zero for their width to show in a double.
    ticks.count = static_cast<int>(std::clamp(lastIndex - firstIndex + 1.0, 0.0, 4.0 * approximateCount + 4.0));
    return ticks;
}

RoundValue RoundAtMost(double limit) {
    if (!std::isfinite(limit) || !(limit > 0.0)) {
        return {};
    }
    int exponent = 0;
    const double power = PowerOfTenBelow(limit, exponent);
    if (5.0 * power <= limit) {
        return {5, exponent, 5.0 * power};
    }
    if (2.0 * power <= limit) {
        return {2, exponent, 2.0 * power};
    }
    return {1, exponent, power};
}

double NiceAtMost(double limit) { return RoundAtMost(limit).value; }

double NiceCeiling(double value, int approximateCount) {
    if (!std::isfinite(value) || !(value > 0.0) || approximateCount < 1) {
        return 1.0;
    }
    int decimals = 0;
    const double step = RoundStep(value / approximateCount, decimals);
    return std::ceil(value / step) * step;
}

}  // namespace kolvari::pictures
