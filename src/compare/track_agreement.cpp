/*
 * Equal texts are settled first, so two runs sharing one unidentified text count as Same;
 * NeitherIdentified is left for two differing texts of which neither names an identified track.
 */
#include "compare/track_agreement.h"

#include "analysis/identify_track.h"

namespace kolvari {

TrackAgreement AgreementOf(const RaceSummary& reference, const RaceSummary& run) {
    if (reference.TrackName == run.TrackName) {
        return TrackAgreement::Same;
    }
    const bool referenceKnown = TrackIdentified(reference.TrackName);
    const bool runKnown = TrackIdentified(run.TrackName);
    if (referenceKnown && runKnown) {
        return TrackAgreement::Different;
    }
    if (referenceKnown) {
        return TrackAgreement::RunNotIdentified;
    }
    return runKnown ? TrackAgreement::ReferenceNotIdentified : TrackAgreement::NeitherIdentified;
}

}  // namespace kolvari
