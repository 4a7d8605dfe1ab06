// make-random-races FOLDER COUNT [SEED]: writes COUNT random race files
// race_0000.dat, ... into FOLDER, for checking that a change to the analysis
// leaves every report as it was (save the reports before, compare after).
// The rides mix every kind of frame the step rules tell apart: ordinary steps
// of all sizes from far below a millimetre to just over 1 m, steps of exactly
// twice the speed before, spikes followed by slow steps, jumps, the no-value
// patterns, NaNs and infinities, coordinates at the 0.000001 threshold, tiny
// and huge magnitudes, and finish ticks before, at and after the frames.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "race_builder/race_file_builder.h"
#include "race_builder/splitmix_random.h"
#include "tool_arguments/tool_arguments.h"

namespace {

using kolvari::testing::RaceFileBuilder;

using kolvari::testing::Random;

constexpr std::array<std::uint32_t, 3> kNoValue {0xFFFFFFFFu, 0x00FFFFFFu, 0x7FCF003Fu};
// The largest float32 that reads as 0 (below 0.000001), and the smallest that does not.
constexpr std::uint32_t kLargestTiny = 0x358637BDu;

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// A coordinate that is no position: a no-value pattern, a NaN, an infinity,
// a zero, or a magnitude at the 0.000001 threshold.
std::uint32_t OddCoordinate(Random& random) {
    const std::uint32_t sign = random.Below(2) << 31;
    switch (random.Below(7)) {
    case 0: return kNoValue[random.Below(3)];
    case 1: return 0x7F800000u | sign | (1 + random.Below(0x7FFFFF));  // any NaN
    case 2: return 0x7F800000u | sign;                                // infinity
    case 3: return sign;                                              // +-0
    case 4: return sign | (kLargestTiny - 2 + random.Below(5));       // at the threshold
    case 5: return sign | random.Below(0x00800000u);                  // subnormal
    default: return sign | random.Below(kLargestTiny);                // tiny
    }
}

struct RideStyle {
    double origin;    // magnitude of the start place
    double scale;     // typical step in metres
};

RaceFileBuilder RandomRace(std::uint64_t seed) {
    Random random(seed);
    RaceFileBuilder race;
    const std::int32_t frames = static_cast<std::int32_t>(random.Below(8) == 0 ? random.Below(5)
                                                                               : random.Below(6000));
    const std::int32_t last = 300 + frames;
    std::int32_t finish = 0;
    switch (random.Below(8)) {
    case 0: finish = 301; break;  // no time to average over
    case 1: finish = 301 - static_cast<std::int32_t>(random.Below(400)); break;
    case 2: finish = random.Below(2) ? std::numeric_limits<std::int32_t>::min()
                                     : std::numeric_limits<std::int32_t>::max(); break;
    default: finish = 301 + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(frames) + 100));
    }
    std::string name = "R";
    for (std::uint32_t i = random.Below(20); i > 0; --i) {
        name += static_cast<char>('a' + random.Below(26));
    }
    race.Recording(last + static_cast<std::int32_t>(random.Below(100)))
        .Name(name)
        .Ticks(300 + static_cast<std::int32_t>(random.Below(200)), static_cast<std::int32_t>(random.Below(2000)),
               finish);

    // Where the rider starts and how big the steps are.
    static constexpr std::array<RideStyle, 7> kStyles {{{100.0, 0.15},
                                                        {1000.0, 0.3},
                                                        {1.0, 0.01},
                                                        {1e-3, 1e-4},
                                                        {1e5, 0.4},
                                                        {1e7, 0.9},
                                                        {1e30, 1e24}}};
    const RideStyle style = kStyles[random.Below(kStyles.size())];
    double p[3] = {style.origin * random.Signed(), style.origin * random.Signed(), style.origin * random.Signed()};
    if (random.Below(4) == 0) {
        p[0] = 100.0;  // the sample's start place: a track is recognised
        p[1] = 30.0;
        p[2] = 6.0773;
    }
    double lastStep[3] = {0.0, 0.0, 0.0};
    const std::uint32_t oddRate = 1 + random.Below(60);
    for (std::int32_t i = 0; i < frames; ++i) {
        double step[3] = {0.0, 0.0, 0.0};
        const std::uint32_t kind = random.Below(100);
        if (kind < 55) {  // an ordinary step of the ride's size
            for (double& s : step) {
                s = style.scale * random.Signed();
            }
        } else if (kind < 63) {  // any size from a micrometre to just over 1 m
            const double size = random.LogUniform(-6.0, 0.01);
            step[random.Below(3)] = random.Below(2) ? size : -size;
        } else if (kind < 70) {  // twice the step before: the speed doubles
            for (int a = 0; a < 3; ++a) {
                step[a] = 2.0 * lastStep[a];
            }
        } else if (kind < 76) {  // a spike, then a slow step
            step[0] = 0.5 + 0.5 * random.Unit();
        } else if (kind < 82) {  // a slow step, below 15 km/h
            step[1] = random.Signed() * 0.0417;
        } else if (kind < 85) {  // a jump
            step[2] = random.LogUniform(0.0, 6.0);
        } else if (kind < 87) {  // a huge jump, perhaps beyond float32
            step[random.Below(3)] = random.Signed() * random.LogUniform(20.0, 38.6);
        } else if (kind < 90) {
            // standing still
        } else {
            for (double& s : step) {
                s = style.scale * random.Signed();
            }
        }
        for (int a = 0; a < 3; ++a) {
            p[a] += step[a];
            if (!std::isfinite(p[a]) || std::fabs(p[a]) > 3e38) {
                p[a] = style.origin;
            }
            lastStep[a] = step[a];
        }
        std::uint32_t raw[3] = {Bits(static_cast<float>(p[0])), Bits(static_cast<float>(p[1])),
                                Bits(static_cast<float>(p[2]))};
        if (random.Below(oddRate) == 0) {
            raw[random.Below(3)] = OddCoordinate(random);
        }
        if (random.Below(400) == 0) {
            raw[random.Below(3)] = static_cast<std::uint32_t>(random.Bits());  // any pattern at all
        }
        race.RawFrame(raw[0], raw[1], raw[2]);
    }
    // Now and then the file ends inside the last record or its position.
    if (frames > 0 && random.Below(5) == 0) {
        race.EndAfterLastPosition(random.Below(20));
    }
    return race;
}

constexpr kolvari::tools::ToolUsage kUsage {
    "make-random-races", "make-random-races FOLDER COUNT [SEED]\n",
    "Writes COUNT random race files race_0000.dat, race_0001.dat ... into the\n"
    "existing FOLDER, replacing files of those names. The same SEED (default 1)\n"
    "gives the same files on every system.\n"
    "\n"
    "  COUNT      a whole number from 1 to 1000000\n"
    "  SEED       a whole number from 0 to 18446744073709551615\n"
    "  -h, --help show this help and exit\n"
    "\n"
    "Exit status: 0 every file was written, 1 a file could not be written, 2 a bad\n"
    "command line.\n"};

constexpr std::uint64_t kMostFiles = 1000000;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (kolvari::tools::AsksForHelp(argument)) {
            return kolvari::tools::PrintToolHelp(kUsage);
        }
        if (argument.starts_with("--")) {
            return kolvari::tools::ToolUsageError(kUsage, "unknown option '" + argument + "'");
        }
        given.push_back(argument);
    }
    if (given.size() < 2) {
        return kolvari::tools::ToolUsageError(kUsage, given.empty() ? "no folder given" : "no count given");
    }
    if (given.size() > 3) {
        return kolvari::tools::ToolUsageError(kUsage, "too many arguments: '" + given[3] + "'");
    }
    const std::optional<std::uint64_t> count = kolvari::tools::WholeNumber(given[1], 1, kMostFiles);
    if (!count) {
        return kolvari::tools::ToolUsageError(kUsage,
                                              kolvari::tools::NotAWholeNumber("count", given[1], 1, kMostFiles));
    }
    constexpr std::uint64_t kMostSeed = std::numeric_limits<std::uint64_t>::max();
    const std::optional<std::uint64_t> seed =
        given.size() == 3 ? kolvari::tools::WholeNumber(given[2], 0, kMostSeed) : std::optional<std::uint64_t>(1);
    if (!seed) {
        return kolvari::tools::ToolUsageError(kUsage,
                                              kolvari::tools::NotAWholeNumber("seed", given[2], 0, kMostSeed));
    }
    const std::string folder = given[0] + "/";
    try {
        for (std::uint64_t i = 0; i < *count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "race_%04llu.dat", static_cast<unsigned long long>(i));
            RandomRace(*seed * 1000003u + i).WriteTo(folder + name);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-random-races: %s\n", error.what());
        return 1;
    }
    return 0;
}
