#pragma once

#include <cstdint>

#include "analysis/race_summary.h"

namespace kolvari {

// The report's figures of a summary that are computed from its fields rather
// than stored: the times in ticks (hundredths of a second) and the breaks
// after the finish, all in 32-bit two's complement, a result outside the
// range wrapping around as in the race format's own arithmetic.
struct RaceFigures {
    std::int32_t displayedTime = 0;   // finish - start
    std::int32_t startTime = 0;       // start - first frame's tick
    std::int32_t totalTime = 0;       // finish - first frame's tick
    std::int32_t lagBeforeStart = 0;  // always the first frame's tick: 3.01 s
    std::int32_t lagAfterFinish = 0;  // recording - finish
    std::int32_t recordingTime = 0;
    bool hasCheckpoint = false;       // a checkpoint tick of 0 means none
    std::int32_t checkpointTime = 0;  // checkpoint - start; 0 without a checkpoint
    std::int32_t distanceBreaksAfterFinish = 0;
    std::int32_t speedBreaksAfterFinish = 0;
};

RaceFigures FiguresOf(const RaceSummary& summary);

}  // namespace kolvari
