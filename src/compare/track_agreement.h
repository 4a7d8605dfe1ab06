#pragma once

#include "analysis/race_summary.h"

namespace kolvari {

// How the tracks of two compared runs relate, for the warning above a
// comparison. Runs on tracks that differ are compared all the same; a run
// whose track was not identified is named as such rather than as being on
// another track.
enum class TrackAgreement {
    Same,                    // the same text: no warning
    Different,               // two identified tracks that differ
    ReferenceNotIdentified,  // the run's track identified, the reference's not
    RunNotIdentified,        // the reference's track identified, the run's not
    NeitherIdentified,       // neither, by different causes: one has no moving frame
};

TrackAgreement AgreementOf(const RaceSummary& reference, const RaceSummary& run);

}  // namespace kolvari
