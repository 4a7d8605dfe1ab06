// Which warning a comparison gets from the two runs' track texts.
#include "compare/track_agreement.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/identify_track.h"

namespace kolvari {
namespace {

// Equal texts are Same even when neither names a track, so two runs without a moving frame agree.
// An empty text and "not identified" differ as texts but both lack a track, which gives
// NeitherIdentified instead of Different.
TEST(TrackAgreement, AnUnidentifiedTrackIsNotAnotherTrack) {
    const std::string none = "not identified";
    const std::string still;  // a run without a moving frame
    const struct {
        std::string reference;
        std::string run;
        TrackAgreement agreement;
    } cases[] = {
        {"Track 70", "Track 70", TrackAgreement::Same},
        {"Track 70", "Track 12", TrackAgreement::Different},
        {"Track 3 / Track 4", "Track 3", TrackAgreement::Different},
        {none, "Track 70", TrackAgreement::ReferenceNotIdentified},
        {"Track 70", none, TrackAgreement::RunNotIdentified},
        {still, "Track 70", TrackAgreement::ReferenceNotIdentified},
        {"Track 70", still, TrackAgreement::RunNotIdentified},
        {still, none, TrackAgreement::NeitherIdentified},
        {none, none, TrackAgreement::Same},
        {still, still, TrackAgreement::Same},
    };
    for (const auto& c : cases) {
        RaceSummary reference;
        RaceSummary run;
        reference.TrackName = c.reference;
        run.TrackName = c.run;
        // The argument order matters: swapping the two summaries would turn ReferenceNotIdentified
        // into RunNotIdentified. The streamed texts tell which case failed.
        EXPECT_EQ(AgreementOf(reference, run), c.agreement) << c.reference << " | " << c.run;
    }
    // The empty text alone is reworded here; "not identified" and a real track name come back
    // unchanged.
    EXPECT_EQ(TrackInWords(still), "not identified: no moving frame");
    EXPECT_EQ(TrackInWords(none), none);
    EXPECT_EQ(TrackInWords("Track 70"), "Track 70");
}

}  // namespace
}  // namespace kolvari
