#pragma once

#include <cstdint>
#include <string>

#include "race_builder/race_file_builder.h"

namespace kolvari::testing {

// A ride down one of a few courses of our own making, for league pages: the
// rider waits at the course's start place, sets off at tick 342 and reaches
// the finish after `displayedTicks`, riding the course's length at an even
// pace; the recording goes on for a second after the finish unless it ends
// before it.
struct LeagueRide {
    int course = 0;               // 0 to kLeagueCourses - 1; kLeagueCourses: a start place no track has
    std::string racer = "Racer";  // the name's bytes as the file holds them
    std::int32_t displayedTicks = 6000;
    bool distanceBreak = false;   // a jump of the position before the finish
    bool speedBreak = false;      // a spike and a slow step before the finish
    bool breakAfterFinish = false;
    bool endsBeforeFinish = false;
};

inline constexpr int kLeagueCourses = 3;

RaceFileBuilder MakeLeagueRide(const LeagueRide& ride);

}  // namespace kolvari::testing
