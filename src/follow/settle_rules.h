#pragma once

#include <chrono>

#include "follow/race_fill.h"

namespace kolvari::follow {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Without word of a close, a file is done once its size and modification
// time stood still this long.
inline constexpr Clock::duration kSettleTime = 500ms;
// A race file still short of its recording length is taken as it is this
// long after its last change.
inline constexpr Clock::duration kShortFileGrace = 5s;
// A folder without notifications is looked at this often.
inline constexpr Clock::duration kPollInterval = 1s;
// A file that another program keeps from us is tried again for this long.
inline constexpr Clock::duration kBusyGiveUp = 5s;

// Whether to read a file now: closed after writing, or still for kSettleTime.
constexpr bool ReadyToRead(bool closed, Clock::duration stillFor) { return closed || stillFor >= kSettleTime; }

// Whether to take a file that was read whole, `sinceChange` after its last
// change: whatever does not load, every complete one, and a short one once
// it stopped growing for kShortFileGrace.
constexpr bool TakeNow(RaceFill fill, Clock::duration sinceChange) {
    return fill != RaceFill::Short || sinceChange >= kShortFileGrace;
}

// The pause before the `attempt`-th new try (from 0) at a file kept from us:
// 50 ms, doubled every time, at most a second.
constexpr Clock::duration BusyPause(int attempt) {
    Clock::duration pause = 50ms;
    for (int i = 0; i < attempt && pause < 1s; ++i) {
        pause *= 2;
    }
    return pause < 1s ? pause : Clock::duration(1s);
}

}  // namespace kolvari::follow
