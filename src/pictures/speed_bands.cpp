/*
 * Sorts speeds into equal bands up to a top speed and gives each band a fixed colour.
 */
#include "pictures/speed_bands.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kolvari::pictures {
namespace {

constexpr std::array<Colour, kSpeedBands> kBandColours {{
    {49, 54, 149},
    {69, 117, 180},
    {116, 173, 209},
    {102, 189, 99},
    {254, 224, 68},
    {253, 174, 97},
    {244, 109, 67},
    {215, 48, 39},
}};

}  // namespace

int SpeedBand(double speed, double topSpeed) {
    // The negated test also sends NaN to band 0.
    if (!(speed > 0.0)) {
        return 0;
    }
    // With `topSpeed` 80, speed 35 gives 3.5 and so band 3; speed 80 gives 8, clamped to 7.
    const double band = std::floor(speed * kSpeedBands / topSpeed);
    return static_cast<int>(std::clamp(band, 0.0, static_cast<double>(kSpeedBands - 1)));
}

Colour BandColour(int band) { return kBandColours[static_cast<std::size_t>(std::clamp(band, 0, kSpeedBands - 1))]; }

Colour SpeedBandColour(double speed, double topSpeed) { return BandColour(SpeedBand(speed, topSpeed)); }

}  // namespace kolvari::pictures
