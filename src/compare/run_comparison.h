#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/race_summary.h"

namespace kolvari {

// A split: the time since each run's own start tick, in ticks (hundredths of
// a second), exact. The delta is run minus reference (negative: the run was
// faster); the segment delta is what the run gained or lost since the split
// before (the start, for the first).
struct SplitRow {
    const char* item;  // "checkpoint_time_s", "finish_time_s"
    std::int64_t reference = 0;
    std::int64_t run = 0;
    std::int64_t delta = 0;
    std::int64_t segmentDelta = 0;
};

// A float32 figure of both runs; the delta is their exact difference in double.
struct FigureRow {
    const char* item;  // "route_length_m", "average_speed_kmh", "max_speed_kmh"
    float reference = 0.0f;
    float run = 0.0f;
    double delta = 0.0;
};

// A break count of both runs.
struct CountRow {
    const char* item;  // "distance_breaks_before_finish", ...
    std::int32_t reference = 0;
    std::int32_t run = 0;
    std::int64_t delta = 0;
};

struct RunComparison {
    // The checkpoint split only when both runs have a checkpoint; then the finish.
    std::vector<SplitRow> splits;
    std::vector<FigureRow> figures;
    std::vector<CountRow> counts;
    // The recognised tracks differ: the comparison is made all the same.
    bool tracksDiffer = false;

    // The checkpoint's split (nullptr unless both runs have a checkpoint) and the finish's.
    const SplitRow* CheckpointSplit() const { return splits.size() > 1 ? &splits.front() : nullptr; }
    const SplitRow& FinishSplit() const { return splits.back(); }
};

// The split table and the figures side by side of `run` against `reference`.
RunComparison CompareRuns(const RaceSummary& reference, const RaceSummary& run);

}  // namespace kolvari
