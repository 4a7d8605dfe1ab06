#pragma once

#include <cstdint>
#include <string>

namespace kolvari {

// What the last race file read told us. Every field starts at zero or empty;
// a load overwrites them in the order it reads the file, so a load that stops
// early leaves the fields it did not reach as they were.
struct RaceSummary {
    std::int32_t RecordingTicks = 0;
    std::int32_t StartTick = 0;
    std::int32_t FinishTick = 0;
    std::int32_t CheckpointTick = 0;      // 0: the race has no checkpoint time
    std::string RacerName;                // 8-bit text, taken unconverted
    std::string TrackName;
    double FileDate = 0.0;                // days since 1899-12-30, time of day as fraction
    std::int32_t DistanceBreaks = 0;
    std::int32_t SpeedBreaks = 0;
    std::int32_t DistanceBreaksBeforeFinish = 0;
    std::int32_t SpeedBreaksBeforeFinish = 0;
    float AverageSpeed = 0.0f;            // km/h up to the finish
    float MaxSpeed = 0.0f;                // km/h
    float RouteLength = 0.0f;             // metres up to the finish
    std::int32_t SpeedSignature = 0;      // 0.00001 km/h; 0: not taken yet
    std::int32_t PositionSignature = 0;   // 0.00001 m

    bool operator==(const RaceSummary&) const = default;
};

}  // namespace kolvari
