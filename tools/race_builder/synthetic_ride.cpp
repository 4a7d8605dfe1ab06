#include "race_builder/synthetic_ride.h"

#include <cmath>
#include <cstdint>

namespace kolvari::testing {

RaceFileBuilder MakeSyntheticRide(const SyntheticRide& ride) {
    const auto frames = static_cast<std::int32_t>(ride.frames);
    const std::int32_t lastTick = 300 + frames;
    const std::int32_t startTick = 342;
    const std::int32_t finishTick = lastTick - frames / 20;
    const std::int32_t checkpointTick = startTick + (finishTick - startTick) / 2;

    RaceFileBuilder builder;
    builder.HeaderWord(1, 0x4B4F4C56u).Recording(lastTick).Name("SynthRider").Ticks(startTick, checkpointTick,
                                                                                     finishTick);
    // Coordinates summing to 136.0773: the start signature of entry 70.
    double x = 100.0;
    double y = 30.0;
    double z = 6.0773;
    double heading = 0.3;
    for (std::int32_t tick = 301; tick <= lastTick; ++tick) {
        if (tick > startTick) {
            const double t = static_cast<double>(tick - startTick);
            // 40 to 90 km/h on a gently winding line, always going downhill.
            const double metresPerTick = (65.0 + 25.0 * std::sin(t / 700.0)) / 360.0;
            heading += 0.004 * std::sin(t / 300.0);
            x += metresPerTick * std::cos(heading);
            y += metresPerTick * std::sin(heading);
            z -= 0.02 * metresPerTick;
            if (tick == startTick + frames / 3) {
                x += 4.0;  // a jump of the recorded position: distance break
            }
            if (tick == startTick + frames / 2) {
                x += 0.7;  // a spike of over 250 km/h...
            }
            if (tick == startTick + frames / 2 + 1) {
                // ...then a step of about 3 km/h: together one speed break
                x -= metresPerTick * std::cos(heading) - 0.008;
                y -= metresPerTick * std::sin(heading);
                z += 0.02 * metresPerTick;
            }
            if (tick == finishTick + frames / 40) {
                y += 3.0;  // a break after the finish
            }
        }
        builder.Frame(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    return builder;
}

}  // namespace kolvari::testing
