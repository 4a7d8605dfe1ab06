#pragma once

#include <cmath>
#include <cstdint>

namespace kolvari::testing {

// A small deterministic generator (splitmix64), the same on every system.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Bits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n).
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Bits() % n); }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }
    // Uniform in [-1, 1).
    double Signed() { return 2.0 * Unit() - 1.0; }
    // 10^e for e uniform in [lo, hi): sizes spread over many orders of magnitude.
    double LogUniform(double lo, double hi) { return std::pow(10.0, lo + (hi - lo) * Unit()); }

private:
    std::uint64_t state_;
};

}  // namespace kolvari::testing
