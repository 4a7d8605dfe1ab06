#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/load_outcome.h"
#include "analysis/race_summary.h"
#include "league/run_verdict.h"

namespace kolvari::follow {

// A new run as the follower prints it: its load, its verdict, its identity,
// where it was kept, and how it stands against its racer's best.
struct JudgedRun {
    std::string path;  // the game's file
    LoadOutcome outcome;
    RaceSummary summary;
    league::RunVerdict verdict;             // the rules of the run alone, then its track's
    bool clean = false;                     // no rule of the run alone objects to it
    std::string runId;
    std::string racer;                      // UTF-8 of the name's bytes
    std::string track;                      // the recognised track's text, UTF-8
    std::int32_t displayedTicks = 0;
    std::string archiveFile;                // the kept copy's path; empty when none
    bool copyWaits = false;                 // the copy could not be written yet
    std::optional<std::int32_t> bestBefore; // the racer's best on the track before this run, ticks
    bool newBest = false;

    bool Loaded() const { return outcome.Loaded(); }
    bool Counts() const { return verdict.verdict == league::Verdict::Ok; }
};

}  // namespace kolvari::follow
