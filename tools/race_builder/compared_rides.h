#pragma once

#include "race_builder/race_file_builder.h"

namespace kolvari::testing {

// Two short rides of our own making down the same winding course from the
// same start place (entry 70's), for comparing runs: the reference speeds up
// steadily and has a speed break before its checkpoint; the run sets off
// faster, slows down after the checkpoint (it loses there what it gained
// before), rides a little to the side of the reference's line and has a
// distance break before its finish. The checkpoint and the finish lie at the
// same distance along the course in both.
struct ComparedRides {
    RaceFileBuilder reference;
    RaceFileBuilder run;
};

ComparedRides MakeComparedRides();

}  // namespace kolvari::testing
