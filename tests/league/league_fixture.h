#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "league/league_run.h"

namespace kolvari::league {

// A loaded run for the ranking's tests: its racer, track, displayed time and
// whether anything is wrong with it (one reason makes it a review).
struct RunSketch {
    std::string racer;
    std::string track;
    std::int32_t ticks = 0;
    bool review = false;
    double fileDate = 0.0;
};

inline std::vector<LeagueRun> RunsOf(const std::vector<RunSketch>& sketches) {
    std::vector<LeagueRun> runs;
    for (const RunSketch& sketch : sketches) {
        LeagueRun run;
        run.index = runs.size();
        run.loaded = true;
        run.racer = sketch.racer;
        run.track = sketch.track;
        run.displayedTicks = sketch.ticks;
        run.fileDate = sketch.fileDate;
        if (sketch.review || IsUnknownTrack(sketch.track)) {
            run.verdict = {Verdict::Review, {Reason::DistanceBreak}};
        }
        run.row[column::kFile].text = "run" + std::to_string(run.index) + ".dat";
        runs.push_back(run);
    }
    return runs;
}

}  // namespace kolvari::league
