#pragma once

#include "pictures/picture_model.h"

namespace kolvari::pictures {

// The colours of the route of one run by speed, from blue (slow) to red
// (fast), and of the map's colour key.

// Number of colour bands of the route and its key.
inline constexpr int kSpeedBands = 8;

// The colour band of a speed (0 ... kSpeedBands - 1) and the band's colour;
// `topSpeed` is the key's upper end.
int SpeedBand(double speed, double topSpeed);
Colour BandColour(int band);

// The colour of a speed on the route.
Colour SpeedBandColour(double speed, double topSpeed);

}  // namespace kolvari::pictures
