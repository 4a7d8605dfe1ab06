#pragma once

#include <optional>
#include <string>

#include "follow/judged_run.h"

namespace kolvari::follow {

// The line under a run's report about its racer's best on its track, the
// racer and the track in the report's own 8-bit text:
// a new best and the old one, the gap to the best, the first run on the
// track, or why the run does not count.
std::string StandingLine(const JudgedRun& run);

// The overlay file's lines for streaming software (UTF-8, each ending in
// "\n"): the track, the run's displayed time, the best and the gap, or
// "new best".
struct OverlayFacts {
    std::string track;
    std::int32_t displayedTicks = 0;
    std::optional<std::int32_t> bestBefore;
    bool counts = false;
};
std::string OverlayText(const OverlayFacts& facts);
OverlayFacts OverlayFactsOf(const JudgedRun& run);

// What the overlay file holds before any run is known.
inline constexpr const char* kOverlayWaiting = "Waiting for a run\n";

}  // namespace kolvari::follow
