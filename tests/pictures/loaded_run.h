#pragma once

#include <string>

#include <gtest/gtest.h>

#include "analysis/load_race.h"
#include "race_builder/race_file_builder.h"
#include "support/temp_folder.h"

namespace kolvari::testing {

// A race file of our own making, written and loaded with its trace.
struct LoadedRun {
    RaceSummary summary;
    RaceTrace trace;
};

inline LoadedRun LoadBuilt(const RaceFileBuilder& builder) {
    TempFolder folder;
    const std::string path = folder.File("run.dat");
    builder.WriteTo(path);
    LoadedRun run;
    const LoadOutcome outcome = LoadRaceFile(path, run.summary, &run.trace);
    EXPECT_TRUE(outcome.Loaded());
    return run;
}

}  // namespace kolvari::testing
