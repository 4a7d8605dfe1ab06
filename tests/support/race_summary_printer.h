#pragma once

#include <ostream>

#include "analysis/race_summary.h"

namespace kolvari {

// Lets failing expectations show a summary field by field.
inline void PrintTo(const RaceSummary& s, std::ostream* os) {
    *os << "{RecordingTicks=" << s.RecordingTicks << " StartTick=" << s.StartTick
        << " FinishTick=" << s.FinishTick << " CheckpointTick=" << s.CheckpointTick << " RacerName=\""
        << s.RacerName << "\" TrackName=\"" << s.TrackName << "\" FileDate=" << s.FileDate
        << " DistanceBreaks=" << s.DistanceBreaks << " SpeedBreaks=" << s.SpeedBreaks
        << " DistanceBreaksBeforeFinish=" << s.DistanceBreaksBeforeFinish
        << " SpeedBreaksBeforeFinish=" << s.SpeedBreaksBeforeFinish << " AverageSpeed=" << s.AverageSpeed
        << " MaxSpeed=" << s.MaxSpeed << " RouteLength=" << s.RouteLength
        << " SpeedSignature=" << s.SpeedSignature << " PositionSignature=" << s.PositionSignature << "}";
}

}  // namespace kolvari
