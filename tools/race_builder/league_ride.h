#pragma once

#include <cstdint>
#include <string>

#include "race_builder/race_file_builder.h"

namespace kolvari::testing {

// A ride down one of a few courses of our own making, for league pages: the
// rider waits at the course's start place, sets off at tick 342 and reaches
// the course's one finish after `displayedTicks`, riding its one line at
// their own pace (every rider of a course passes the same places); the
// recording goes on for a second after the finish unless it ends before it.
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

// The ways a cheater changes an honest ride's file.
enum class Forgery {
    FinishAfterStart,       // the finish tick one tick after the start, no checkpoint
    StartFarBefore,         // the start tick at -100000
    FramesEndEarly,         // only the first 1,000 frames kept, the header unchanged
    CheckpointAfterFinish,  // the checkpoint ten ticks after the finish
    CheckpointMinimum,      // the checkpoint tick at the lowest 32-bit value
    RecordingMinimum,       // the recording's length at the lowest 32-bit value
    MovedFinish,            // the finish tick moved to three fifths of the ride
    EveryOtherFrame,        // every other frame after the start dropped: twice as fast
    CutInTheMiddle,         // the middle three fifths of the ride cut out
};
inline constexpr Forgery kForgeries[] = {
    Forgery::FinishAfterStart,      Forgery::StartFarBefore,    Forgery::FramesEndEarly,
    Forgery::CheckpointAfterFinish, Forgery::CheckpointMinimum, Forgery::RecordingMinimum,
    Forgery::MovedFinish,           Forgery::EveryOtherFrame,   Forgery::CutInTheMiddle,
};

// `ride` (which must reach its finish) forged as `forgery` says.
RaceFileBuilder MakeForgedRide(const LeagueRide& ride, Forgery forgery);

// A few words naming `forgery`, for file names ("moved-finish").
std::string ForgeryName(Forgery forgery);

}  // namespace kolvari::testing
