// The cheap forms of the step figures (analysis/step_arithmetic.h) against
// the extended-precision chains that define them: the speed over every
// non-negative float32, the route and the spike test over sets built to meet
// every case their arguments tell apart. The sweeps are split over threads.
#include "analysis/step_arithmetic.h"
#include "analysis/frame_batch_kernels.h"

#include <cfloat>
#include <utility>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace kolvari {
namespace {

// An extended value the compiler must take as it is: without it, GCC itself
// narrows float32(extended(a) + b) to the float32 sum (it knows the double
// rounding argument too), and the route test would compare a form with itself.
long double Opaque(long double value) {
    __asm__("" : "+t"(value));
    return value;
}

// The definitions, written as the step rules first wrote them, each
// extended-precision operation kept.
float SpeedChain(float stepDistance) {
    return static_cast<float>(Opaque(Opaque(static_cast<long double>(stepDistance) * 100.0L) * 3.6L));
}
float RouteChain(float route, float step) {
    return static_cast<float>(Opaque(static_cast<long double>(route) + step));
}
bool SpikeChain(float speed, float previous) {
    return Opaque(static_cast<long double>(speed) / static_cast<long double>(previous)) > 2.0L;
}
float LengthChain(const Position& from, const Position& to) {
    const long double dx = Opaque(static_cast<long double>(to.x) - from.x);
    const long double dy = Opaque(static_cast<long double>(to.y) - from.y);
    const long double dz = Opaque(static_cast<long double>(to.z) - from.z);
    return static_cast<float>(Opaque(std::sqrt(Opaque(Opaque(Opaque(dx * dx) + Opaque(dy * dy)) + Opaque(dz * dz)))));
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

bool SameFloat(float a, float b) { return Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b)); }

// Bits 8 and 9 of the x87 control word: 3 is the 64-bit significand the
// chains need; a thread that started with less would not test the chains.
int X87Precision() {
    std::uint16_t word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return (word >> 8) & 3;
}

// Failures found by the workers: a count and the first few, as text.
class Failures {
public:
    void Add(const std::string& what) {
        const std::lock_guard lock(mutex_);
        if (++count_ <= 5) {
            examples_ += what + "\n";
        }
    }
    std::uint64_t Count() const { return count_; }
    const std::string& Examples() const { return examples_; }

private:
    std::mutex mutex_;
    std::uint64_t count_ = 0;
    std::string examples_;
};

// Calls slice(first, last) on one thread each for consecutive parts of [0, count).
void Sweep(std::uint64_t count, Failures& failures, const std::function<void(std::uint64_t, std::uint64_t)>& slice) {
    const std::uint64_t threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> workers;
    for (std::uint64_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            if (X87Precision() != 3) {
                failures.Add("a worker thread's x87 precision is not 64 bits");
                return;
            }
            slice(count * t / threads, count * (t + 1) / threads);
        });
    }
}

std::string Hex(float value) {
    std::ostringstream out;
    out << std::hexfloat << value << " (0x" << std::hex << Bits(value) << ")";
    return out.str();
}

TEST(StepArithmetic, SpeedIsTheFloatProductForEveryNonNegativeFloat) {
    // All 2^31 patterns with the sign bit clear: 0, subnormals, normals,
    // infinity and the NaNs. Blocks of 2^16 keep the inner loop tight.
    Failures failures;
    constexpr std::uint64_t kBlock = 1u << 16;
    Sweep((1ull << 31) / kBlock, failures, [&](std::uint64_t first, std::uint64_t last) {
        for (std::uint64_t block = first; block < last; ++block) {
            std::uint32_t wrong = 0;
            std::uint32_t firstWrong = 0;
            for (std::uint32_t low = 0; low < kBlock; ++low) {
                const auto bits = static_cast<std::uint32_t>(block * kBlock + low);
                const float d = FromBits(bits);
                if (!SameFloat(SpeedOfStep(d), SpeedChain(d))) {
                    firstWrong = wrong == 0 ? bits : firstWrong;
                    ++wrong;
                }
            }
            if (wrong != 0) {
                const float d = FromBits(firstWrong);
                failures.Add("d = " + Hex(d) + ": " + Hex(SpeedOfStep(d)) + " against " + Hex(SpeedChain(d)) +
                             ", " + std::to_string(wrong) + " in its block");
            }
        }
    });
    EXPECT_EQ(failures.Count(), 0u) << failures.Examples();
}

// Float32 values of every exponent (subnormals and 0 too) with significand
// endings that make sums round every way: exact, below, above and at a
// midpoint, with and without a far lower bit that only the exact sum sees.
std::vector<float> StructuredFloats() {
    static constexpr std::uint32_t kFractions[] = {
        0x000000, 0x000001, 0x000002, 0x000003, 0x000004, 0x0000FF, 0x000100, 0x000101,
        0x1FFFFF, 0x200000, 0x200001, 0x2AAAAA, 0x3FFFFF, 0x400000, 0x400001, 0x555555,
        0x5FFFFF, 0x600000, 0x7FFF00, 0x7FFFFD, 0x7FFFFE, 0x7FFFFF, 0x123457, 0x6DB6DB};
    std::vector<float> values;
    for (std::uint32_t exponent = 0; exponent <= 254; ++exponent) {
        for (std::uint32_t fraction : kFractions) {
            values.push_back(FromBits(exponent << 23 | fraction));
        }
    }
    return values;
}

TEST(StepArithmetic, RouteIsTheFloatSumForEveryExponentDifferenceAndRounding) {
    // Every pair of the structured values, b of either sign (|b| <= |a| or
    // not: both orders occur), so every exponent difference from 0 to 277
    // meets every rounding case; then a few million pairs of random patterns.
    const std::vector<float> values = StructuredFloats();
    Failures failures;
    auto check = [&](float a, float b) {
        if (!SameFloat(RouteAfterStep(a, b), RouteChain(a, b))) {
            failures.Add("a = " + Hex(a) + ", b = " + Hex(b) + ": " + Hex(RouteAfterStep(a, b)) + " against " +
                         Hex(RouteChain(a, b)));
        }
    };
    Sweep(values.size(), failures, [&](std::uint64_t first, std::uint64_t last) {
        for (std::uint64_t i = first; i < last; ++i) {
            for (float b : values) {
                check(values[i], b);
                check(values[i], -b);
            }
        }
    });
    constexpr std::uint64_t kRandomPairs = 1u << 23;
    Sweep(kRandomPairs, failures, [&](std::uint64_t first, std::uint64_t last) {
        std::uint64_t state = 0x9E3779B97F4A7C15u * (first + 1);
        for (std::uint64_t i = first; i < last; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const auto a = static_cast<std::uint32_t>(state >> 32);
            const auto b = static_cast<std::uint32_t>(state);
            // Finite values only; keep b's exponent near a's half the time.
            const std::uint32_t bExponent = (i & 1) ? (b >> 23 & 0xFF) : ((a >> 23 & 0xFF) - (b >> 24 & 0x3F));
            const float x = FromBits(a % 0x7F800000u);
            const float y = FromBits((b & 0x807FFFFFu) | (std::min<std::uint32_t>(bExponent & 0xFF, 254) << 23));
            check(x, y);
        }
    });
    EXPECT_EQ(failures.Count(), 0u) << failures.Examples();
}

TEST(StepArithmetic, RouteOfInfinitiesAndNaNsAsTheChain) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float a : {0.0f, 1.0f, 3.0e38f, inf, -inf, nan}) {
        for (float b : {0.0f, 1.0f, inf, -inf, nan}) {
            EXPECT_TRUE(SameFloat(RouteAfterStep(a, b), RouteChain(a, b))) << a << " + " << b;
        }
    }
}

TEST(StepArithmetic, SpikeTestIsTheExtendedQuotientTestNearTwiceEveryPrevious) {
    // The answers could part only where speed / previous is within 2^-63 of 2,
    // which needs speed next to 2 x previous. For every significand of
    // previous in the subnormal binade, the lowest normal one, the binade of
    // 180 km/h and the top one (where 2 x previous leaves float32), and for
    // 4096 significands of every other binade, speed runs over the seven
    // floats from 3 below to 3 above float32(2 x previous), and takes the
    // largest float and infinity.
    std::vector<std::uint32_t> previousBits;
    for (std::uint32_t exponent = 0; exponent <= 254; ++exponent) {
        const bool whole = exponent <= 1 || exponent == 134 || exponent == 254;
        const std::uint32_t step = whole ? 1 : 2048;
        for (std::uint32_t fraction = whole ? 0 : 1; fraction < (1u << 23); fraction += step) {
            previousBits.push_back(exponent << 23 | fraction);
        }
    }
    Failures failures;
    auto check = [&](float speed, float previous) {
        if (MoreThanDoubles(speed, previous) != SpikeChain(speed, previous)) {
            failures.Add("speed " + Hex(speed) + ", previous " + Hex(previous));
        }
    };
    constexpr std::uint32_t kInfinityBits = 0x7F800000u;
    Sweep(previousBits.size(), failures, [&](std::uint64_t first, std::uint64_t last) {
        for (std::uint64_t i = first; i < last; ++i) {
            const float previous = FromBits(previousBits[i]);
            if (previous == 0.0f) {
                continue;  // the step rules never divide by a previous speed of 0
            }
            // Positive floats in order are consecutive bit patterns.
            const double twice = 2.0 * static_cast<double>(previous);
            const std::uint32_t nearest =
                twice >= std::numeric_limits<float>::max() ? kInfinityBits - 1 : Bits(static_cast<float>(twice));
            for (std::uint32_t bits = nearest - 3; bits <= std::min(nearest + 3, kInfinityBits); ++bits) {
                check(FromBits(bits), previous);
            }
            check(std::numeric_limits<float>::max(), previous);
            check(std::numeric_limits<float>::infinity(), previous);
        }
    });
    EXPECT_EQ(failures.Count(), 0u) << failures.Examples();
}

TEST(StepArithmetic, SpikeTestAtTheEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float max = std::numeric_limits<float>::max();
    // speed, previous: infinities, the smallest and largest values, exact doubles.
    const float cases[][2] = {{0.0f, inf},  {inf, inf},   {inf, 1.0f},     {max, tiny}, {tiny, max},
                              {2 * tiny, tiny}, {3 * tiny, tiny}, {max, max / 2}, {max, inf}, {360.0f, 180.0f},
                              {360.0f, std::nextafter(180.0f, 0.0f)}, {0.0f, tiny}};
    for (const auto& c : cases) {
        EXPECT_EQ(MoreThanDoubles(c[0], c[1]), SpikeChain(c[0], c[1])) << c[0] << " / " << c[1];
    }
}

TEST(StepLength, DoubleIsTrustedExactlyOutsideTheMarginAroundEveryFloatMidpoint) {
    // Every pattern of the 29 low significand bits, in the binade of 1 and in
    // the lowest and highest binades the check accepts: safe exactly when the
    // pattern is more than kStepMidpointMargin from 2^28, the float32
    // midpoint. Below FLT_MIN nothing is trusted.
    constexpr std::uint32_t kMidpoint = 1u << 28;
    Failures failures;
    // The binade of 1 whole; in the others the 2^16 patterns around the midpoint.
    for (const double binade : {1.0, static_cast<double>(FLT_MIN), 0x1p127}) {
        const std::uint64_t high = std::bit_cast<std::uint64_t>(binade) & ~((std::uint64_t {1} << 29) - 1);
        const std::uint64_t begin = binade == 1.0 ? 0 : kMidpoint - (1u << 15);
        const std::uint64_t end = binade == 1.0 ? std::uint64_t {1} << 29 : kMidpoint + (1u << 15);
        Sweep(end - begin, failures, [&](std::uint64_t first, std::uint64_t last) {
            std::uint64_t wrong = 0;
            for (std::uint64_t low = begin + first; low < begin + last; ++low) {
                const auto distance = static_cast<std::uint32_t>(low > kMidpoint ? low - kMidpoint : kMidpoint - low);
                wrong += DoubleStepIsSafe(std::bit_cast<double>(high | low)) != (distance > kStepMidpointMargin);
            }
            if (wrong != 0) {
                failures.Add(std::to_string(wrong) + " wrong patterns near " + std::to_string(binade));
            }
        });
    }
    for (const double below : {0.0, std::nextafter(static_cast<double>(FLT_MIN), 0.0), 0x1p-149, 0x1.8p-140}) {
        EXPECT_FALSE(DoubleStepIsSafe(below)) << below;
    }
    EXPECT_EQ(failures.Count(), 0u) << failures.Examples();
}

// Steps whose exact length passes through a float32 midpoint M (an odd
// integer in [2^24, 2^25), halfway between two float32 values there): dx =
// M - k, dy the float just below sqrt(M^2 - dx^2 - 4), and dz swept over
// floats so that the length runs from 24 last-bit values of the double below M
// to 24 above, about 40 steps per last-bit value. Each position's
// coordinates are floats that make the differences exact. Scaled by powers of
// two (which scale both computations exactly) over the whole range.
std::vector<std::pair<Position, Position>> MidpointSweepSteps() {
    std::vector<std::pair<Position, Position>> steps;
    constexpr int kPointsEachSide = 1000;
    const double lastBit = 0x1p-28;  // of doubles in [2^24, 2^25)
    for (std::uint32_t m = (1u << 24) + 1; m < (1u << 25); m += 262139 * 2) {
        for (const std::uint32_t k : {1u, 3u, 1000u}) {
            const double dx = static_cast<double>(m - k);
            const long double rest = static_cast<long double>(k) * (2.0L * m - k);
            const float dy = static_cast<float>(std::sqrt(rest - 4.0L));
            const long double dzSquared = rest - static_cast<long double>(dy) * dy;
            const long double dzCentre = std::sqrt(dzSquared);  // between 2 and 4
            // The length moves by dz / M for each unit of dz.
            const long double dzPerLastBit = lastBit * m / dzCentre;
            for (int j = -kPointsEachSide; j <= kPointsEachSide; ++j) {
                const float dz = static_cast<float>(dzCentre + dzPerLastBit * 24.0L * j / kPointsEachSide);
                steps.push_back({{-0x1p25f, -4096.0f, -2.0f},
                                 {static_cast<float>(dx - 0x1p25), dy - 4096.0f, dz - 2.0f}});
            }
        }
    }
    return steps;
}

TEST(StepLength, AgreesWithTheExtendedLengthAcrossFloatMidpoints) {
    const std::vector<std::pair<Position, Position>> steps = MidpointSweepSteps();
    Failures failures;
    std::uint64_t trustedNearMidpoint = 0;
    std::uint64_t checkedNearMidpoint = 0;
    std::mutex countMutex;
    Sweep(steps.size(), failures, [&](std::uint64_t first, std::uint64_t last) {
        std::uint64_t trusted = 0;
        std::uint64_t checked = 0;
        for (std::uint64_t i = first; i < last; ++i) {
            for (const int scale : {-100, -40, 0, 40, 100}) {
                const auto scaled = [scale](Position p) {
                    return Position {std::ldexp(p.x, scale), std::ldexp(p.y, scale), std::ldexp(p.z, scale)};
                };
                const Position from = scaled(steps[i].first);
                const Position to = scaled(steps[i].second);
                const double length = DoubleStepLength(from, to);
                const auto low = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(length) & ((1u << 29) - 1));
                const bool nearMidpoint = std::abs(low - (std::int64_t {1} << 28)) <= 24;
                checked += !DoubleStepIsSafe(length);
                trusted += DoubleStepIsSafe(length) && nearMidpoint;
                if (!SameFloat(StepDistance(from, to), LengthChain(from, to))) {
                    failures.Add("step " + Hex(to.x - from.x) + ", " + Hex(to.y - from.y) + ", " + Hex(to.z - from.z) +
                                 ": " + Hex(StepDistance(from, to)) + " against " + Hex(LengthChain(from, to)));
                }
            }
        }
        const std::lock_guard lock(countMutex);
        trustedNearMidpoint += trusted;
        checkedNearMidpoint += checked;
    });
    EXPECT_EQ(failures.Count(), 0u) << failures.Examples();
    // The sweeps met the margin from both sides: some lengths were handed to
    // the extended form, some just outside it were trusted.
    EXPECT_GT(checkedNearMidpoint, 0u);
    EXPECT_GT(trustedNearMidpoint, 0u);
}

// The error of the double length against the extended one, in last-bit
// values of the double, stays under the 3.6 the margin is built on, and the
// two float32 lengths agree, over random steps of every scale: coordinates of
// random sign and exponent (so that differences of far-apart exponents round
// in both formats), neighbours, and steps along one or two axes.
TEST(StepLength, AgreesWithTheExtendedLengthOverRandomStepsOfEveryScale) {
    Failures failures;
    constexpr std::uint64_t kSteps = 1u << 22;
    Sweep(kSteps, failures, [&](std::uint64_t first, std::uint64_t last) {
        std::uint64_t state = 0xD1B54A32D192ED03u * (first + 1);
        const auto next = [&state] {
            state = state * 6364136223846793005u + 1442695040888963407u;
            return static_cast<std::uint32_t>(state >> 32);
        };
        const auto randomFloat = [&](std::uint32_t exponent) {
            return FromBits((next() & 0x807FFFFFu) | (exponent << 23));
        };
        for (std::uint64_t i = first; i < last; ++i) {
            const std::uint32_t base = next() % 254 + 1;
            Position from {};
            Position to {};
            float* fromCoordinates[] = {&from.x, &from.y, &from.z};
            float* toCoordinates[] = {&to.x, &to.y, &to.z};
            for (int axis = 0; axis < 3; ++axis) {
                const std::uint32_t shape = next() % 4;
                const float a = randomFloat(std::min<std::uint32_t>(254, base + next() % 8));
                float b = a;
                if (shape == 0) {
                    b = randomFloat(next() % 255);  // any exponent
                } else if (shape == 1) {
                    b = FromBits(Bits(a) + next() % 64);  // a near neighbour
                } else if (shape == 2) {
                    b = randomFloat(std::min<std::uint32_t>(254, base + next() % 8));
                }  // shape 3: no move along this axis
                *fromCoordinates[axis] = a;
                *toCoordinates[axis] = b;
            }
            const float fast = StepDistance(from, to);
            const float chain = LengthChain(from, to);
            const double length = DoubleStepLength(from, to);
            const long double extended = [&] {
                const long double dx = static_cast<long double>(to.x) - from.x;
                const long double dy = static_cast<long double>(to.y) - from.y;
                const long double dz = static_cast<long double>(to.z) - from.z;
                return std::sqrt((dx * dx + dy * dy) + dz * dz);
            }();
            int exponent = 0;
            std::frexp(length, &exponent);
            const long double errorInLastBits = std::abs(length - extended) / std::ldexp(1.0L, exponent - 53);
            if (!SameFloat(fast, chain) || (std::isfinite(length) && errorInLastBits >= 3.6L)) {
                failures.Add("step from " + Hex(from.x) + ", " + Hex(from.y) + ", " + Hex(from.z) + " to " + Hex(to.x) +
                             ", " + Hex(to.y) + ", " + Hex(to.z) + ": " + Hex(fast) + " against " + Hex(chain) +
                             ", error " + std::to_string(static_cast<double>(errorInLastBits)));
            }
        }
    });
    EXPECT_EQ(failures.Count(), 0u) << failures.Examples();
}

// The error of the double length against the extended one, in last-bit
// values q of the double, signed.
long double StepLengthError(const Position& from, const Position& to) {
    const double length = DoubleStepLength(from, to);
    const long double dx = static_cast<long double>(to.x) - from.x;
    const long double dy = static_cast<long double>(to.y) - from.y;
    const long double dz = static_cast<long double>(to.z) - from.z;
    const long double extended = std::sqrt((dx * dx + dy * dy) + dz * dz);
    int exponent = 0;
    std::frexp(length, &exponent);
    return (length - extended) / std::ldexp(1.0L, exponent - 53);
}

// Steps built to make the double length err as far as it can, from the
// margin's argument: every rounding at its largest and all of them the same
// way. Half a last bit of a result x is x x 2^-53 at most, largest where x just
// passes a power of two, and the root turns an error e of the sum S into
// e / 2T. So: T just above sqrt(2) x 2^k, where S = T^2 has just entered its
// binade [2^(2k+1), 2^(2k+2)) and each of S's roundings counts 1/(2 sqrt 2) q;
// dx and dy just above 2^k, so dx^2 + dy^2 lies in S's binade too and the
// squares just above 2^(2k); a small dz, so that the last sum rounds; each
// difference against a coordinate some 25 binades lower, so that it rounds
// too. The roundings then add up to 1.77 q, the root's own half a last bit
// to 2.27 q in all. From such starts a climb over the coordinates' bit
// patterns (keeping a change that does not lower the error) pushes every
// rounding to its limit, one sign at a time.
struct WorstStep {
    long double error = 0;
    Position from {};
    Position to {};
};

WorstStep ClimbToTheWorstStepError(std::uint64_t seed, int starts, int moves) {
    std::uint64_t state = 0x9E3779B97F4A7C15u * (seed + 1);
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state >> 32);
    };
    const auto significand = [&](int bits) { return 1.0f + static_cast<float>(next() % (1u << bits)) * 0x1p-23f; };
    WorstStep worst;
    for (int start = 0; start < starts; ++start) {
        const long double sign = start % 2 == 0 ? 1.0L : -1.0L;
        const int scale = static_cast<int>(next() % 160) - 80;
        // from x, y, z, then to x, y, z.
        float c[6] = {-std::ldexp(significand(23), scale - 25 - static_cast<int>(next() % 4)),
                      -std::ldexp(significand(23), scale - 25 - static_cast<int>(next() % 4)),
                      0.0f,
                      std::ldexp(significand(12), scale),
                      std::ldexp(significand(12), scale),
                      std::ldexp(significand(23), scale - 14)};
        const auto error = [sign](const float* p) {
            return sign * StepLengthError({p[0], p[1], p[2]}, {p[3], p[4], p[5]});
        };
        long double current = error(c);
        for (int move = 0; move < moves; ++move) {
            float trial[6];
            std::copy(c, c + 6, trial);
            const std::uint32_t k = next() % 6;
            std::uint32_t bits = Bits(trial[k]);
            switch (next() % 3) {
            case 0: {  // a step of any size along the significand
                const std::uint32_t by = next() % (1u << (next() % 23)) + 1;
                bits = (next() & 1) != 0 ? bits + by : bits - by;
                break;
            }
            case 1:
                bits ^= 1u << (next() % 23);
                break;
            default:  // a neighbouring binade
                bits += static_cast<std::uint32_t>(static_cast<int>(next() % 5) - 2) << 23;
                break;
            }
            trial[k] = FromBits(bits);
            if (!std::isfinite(trial[k])) {
                continue;
            }
            const long double candidate = error(trial);
            if (candidate >= current) {
                current = candidate;
                std::copy(trial, trial + 6, c);
            }
        }
        if (current > worst.error) {
            worst = {current, {c[0], c[1], c[2]}, {c[3], c[4], c[5]}};
        }
    }
    return worst;
}

TEST(StepLength, WorstStepsBuiltOnPurposeComeCloseToTheBoundAndStayInsideTheMargin) {
    // The largest error the search finds must come close to what the argument
    // allows (2.27 q, the sharpest form of the 3.6 q the margin rests on), or
    // the search proves nothing; and the margin must exceed it: a margin of 2
    // or less is beaten by steps found here. (3.6 q itself, the bound the
    // margin is declared against, is held by a static_assert: no step reaches
    // it.)
    // 64 searches of 32 starts each, the same on every machine, however many threads share them.
    std::vector<WorstStep> found(64);
    Failures failures;
    Sweep(found.size(), failures, [&](std::uint64_t first, std::uint64_t last) {
        for (std::uint64_t i = first; i < last; ++i) {
            found[i] = ClimbToTheWorstStepError(i, 32, 20000);
        }
    });
    EXPECT_EQ(failures.Count(), 0u) << failures.Examples();
    const WorstStep worst =
        *std::max_element(found.begin(), found.end(), [](const WorstStep& a, const WorstStep& b) { return a.error < b.error; });
    const std::string step = "from " + Hex(worst.from.x) + ", " + Hex(worst.from.y) + ", " + Hex(worst.from.z) + " to " +
                             Hex(worst.to.x) + ", " + Hex(worst.to.y) + ", " + Hex(worst.to.z);
    RecordProperty("largest_error_in_last_bits", std::to_string(static_cast<double>(worst.error)));
    EXPECT_GT(worst.error, 2.2L) << "the search found no step near the bound; best " << static_cast<double>(worst.error)
                                 << " q, " << step;
    EXPECT_LT(worst.error, static_cast<long double>(kStepMidpointMargin))
        << "the margin does not cover a step's error of " << static_cast<double>(worst.error) << " q, " << step;
    EXPECT_LT(worst.error * 10, static_cast<long double>(kStepLengthErrorTenths));
    EXPECT_TRUE(SameFloat(StepDistance(worst.from, worst.to), LengthChain(worst.from, worst.to))) << step;
}

TEST(StepLength, ExtendedFormIsTheChain) {
    const Position cases[][2] = {{{1.0f, 2.0f, 3.0f}, {1.5f, 2.25f, 3.125f}},
                                 {{-0x1p25f, -4096.0f, -2.0f}, {-1.0f, 1000.0f, 0.5f}},
                                 {{3.0e38f, -3.0e38f, 1.0f}, {-3.0e38f, 3.0e38f, 1.0f}},
                                 {{1e-6f, 1e-6f, 1e-6f}, {1.0000001e-6f, 1e-6f, 1e-6f}},
                                 {{5.0f, 5.0f, 5.0f}, {5.0f, 5.0f, 5.0f}}};
    for (const auto& c : cases) {
        EXPECT_TRUE(SameFloat(ExtendedStepDistance(c[0], c[1]), LengthChain(c[0], c[1])));
        EXPECT_TRUE(SameFloat(StepDistance(c[0], c[1]), LengthChain(c[0], c[1])));
    }
}

// Every step-length kernel the processor runs gives, for every step of a
// batch, the float32 length and the check of the scalar double form above:
// the steps of the midpoint sweeps at every scale, and random steps of every
// scale, packed into batches of every count so that each vector loop also
// ends in its scalar remainder.
TEST(StepLength, EveryKernelGivesTheScalarLengthAndCheck) {
    std::vector<Position> path;
    for (const auto& [from, to] : MidpointSweepSteps()) {
        for (const int scale : {-100, 0, 100}) {
            path.push_back({std::ldexp(from.x, scale), std::ldexp(from.y, scale), std::ldexp(from.z, scale)});
            path.push_back({std::ldexp(to.x, scale), std::ldexp(to.y, scale), std::ldexp(to.z, scale)});
        }
    }
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state >> 32);
    };
    for (int i = 0; i < 1 << 20; ++i) {
        // Finite coordinates of any exponent, and repeats (steps of length 0).
        const auto coordinate = [&] { return FromBits((next() & 0x807FFFFFu) | ((next() % 255) << 23)); };
        path.push_back(next() % 16 == 0 && !path.empty() ? path.back() : Position {coordinate(), coordinate(), coordinate()});
    }

    for (const FrameBatchKernel& kernel : RunnableFrameBatchKernels()) {
        SCOPED_TRACE(kernel.name);
        Failures failures;
        FrameBatch batch;
        int count = 1;
        for (std::size_t first = 0; first + 1 < path.size(); first += static_cast<std::size_t>(batch.count)) {
            batch.count = static_cast<int>(std::min<std::size_t>(path.size() - 1 - first, static_cast<std::size_t>(count)));
            for (int slot = 0; slot <= batch.count; ++slot) {
                const Position& p = path[first + static_cast<std::size_t>(slot)];
                batch.x[slot] = p.x;
                batch.y[slot] = p.y;
                batch.z[slot] = p.z;
            }
            kernel.measure(batch);
            for (int i = 0; i < batch.count; ++i) {
                const double length = DoubleStepLength(batch.At(i), batch.At(i + 1));
                if (!SameFloat(batch.length[i], static_cast<float>(length)) ||
                    batch.lengthIsExact[i] != static_cast<std::int32_t>(DoubleStepIsSafe(length))) {
                    failures.Add("count " + std::to_string(batch.count) + ", step " + std::to_string(i) + ": " +
                                 Hex(batch.length[i]) + " against " + Hex(static_cast<float>(length)));
                }
            }
            count = count % FrameBatch::kCapacity + 1;
        }
        EXPECT_EQ(failures.Count(), 0u) << failures.Examples();
    }
}

}  // namespace
}  // namespace kolvari
