/*
 * Finds frames by tick, taking a frame's index as its tick minus the first frame's tick, in 64
 * bits so that the subtraction cannot overflow.
 */
#include "analysis/race_trace.h"

#include <algorithm>

namespace kolvari {

const TraceFrame* FrameAtTick(const RaceTrace& trace, std::int32_t tick) {
    if (trace.empty()) {
        return nullptr;
    }
    // Frames follow one another tick by tick; the search is for anything else.
    const std::int64_t index = static_cast<std::int64_t>(tick) - trace.front().tick;
    // The tick is compared too: after a gap in the ticks this index would hold another frame.
    if (index >= 0 && index < static_cast<std::int64_t>(trace.size()) &&
        trace[static_cast<std::size_t>(index)].tick == tick) {
        return &trace[static_cast<std::size_t>(index)];
    }
    // The binary search needs ticks in ascending order.
    const auto found = std::lower_bound(trace.begin(), trace.end(), tick,
                                        [](const TraceFrame& frame, std::int32_t t) { return frame.tick < t; });
    return found != trace.end() && found->tick == tick ? &*found : nullptr;
}

std::size_t IndexNearTick(const RaceTrace& trace, std::int32_t tick) {
    if (trace.empty()) {
        return 0;
    }
    const std::int64_t index = static_cast<std::int64_t>(tick) - trace.front().tick;
    // With first tick 301 and ten frames, tick 305 gives 4 and tick 400 gives 9. An empty trace
    // must have returned already: std::clamp requires an upper bound no lower than 0, and here it
    // would be -1.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(trace.size()) - 1));
}

bool AmongFrames(const RaceTrace& trace, std::int32_t tick) {
    return !trace.empty() && tick >= trace.front().tick && tick <= trace.back().tick;
}

}  // namespace kolvari
