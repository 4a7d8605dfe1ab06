#pragma once

#include <cstddef>

#include "race_builder/race_file_builder.h"

namespace kolvari::testing {

// A plausible ride of our own making: the rider waits at a known start place
// (entry 70's), sets off at the start tick, passes a checkpoint, finishes
// before the recording ends and shows one distance break and one speed spike
// followed by a slow step (a speed break) before the finish, and one distance
// break after it.
struct SyntheticRide {
    std::size_t frames = 12000;   // frames from tick 301 on
};

RaceFileBuilder MakeSyntheticRide(const SyntheticRide& ride);

}  // namespace kolvari::testing
