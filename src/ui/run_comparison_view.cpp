/*
 * Loads the race file a run is compared with and words the lines shown about the pair.
 * LoadReferenceRun gives back either a run or a failure line, so a file that does not load is an
 * ordinary result for its caller. DifferentTracksLine needs the summaries of both runs and gives
 * an empty string when there is nothing to say.
 */
#include "ui/run_comparison_view.h"

#include <exception>
#include <string_view>
#include <utility>

#include "analysis/load_race.h"
#include "compare/track_agreement.h"
#include "text/path_name.h"
#include "text/filled_text.h"
#include "translation/translation.h"
#include "ui/run_view_texts.h"

namespace kolvari {
namespace {

std::string FailureText(const std::string& path, std::string_view cause) {
    return FilledText(Tr(run_view_text::kReferenceFailed), {FileNameOf(path), cause});
}

}  // namespace

ReferenceLoad LoadReferenceRun(const std::string& path) {
    ReferenceLoad load;
    auto run = std::make_shared<LoadedRun>();
    run->path = path;
    try {
        run->outcome = LoadRaceFile(path, run->summary, &run->trace);
        // A null line means the file loaded. Any other status ends the load here, with load.run
        // still nullptr.
        if (const char* line = FailureLine(run->outcome.status)) {
            load.failure = FailureText(path, line);
            return load;
        }
    } catch (const std::exception&) {
        // The main window shows such an error in its error box; here the
        // comparison just stays as it was.
        load.failure = FailureText(path, Tr(run_view_text::kLoadStopped));
        return load;
    }
    // Set last: on both failure returns above the pointer is still null, so a partly filled run is
    // not handed out.
    load.run = std::move(run);
    return load;
}

std::string DifferentTracksLine(const RunComparison& comparison, const RaceSummary& reference,
                                const RaceSummary& run) {
    // The comparison's flag decides whether there is a line at all; the agreement below only picks
    // its words.
    if (!comparison.tracksDiffer) {
        return std::string();
    }
    // A run without a moving frame has no track text: its track was never looked for.
    const auto notIdentified = [](const char* text, const char* withoutMovingFrame, const RaceSummary& summary) {
        return std::string(summary.TrackName.empty() ? withoutMovingFrame : text);
    };
    switch (AgreementOf(reference, run)) {
    case TrackAgreement::Same:
        break;
    case TrackAgreement::Different:
        return FilledText(Tr(run_view_text::kDifferentTracks), {reference.TrackName, run.TrackName});
    case TrackAgreement::ReferenceNotIdentified:
        // An empty reference.TrackName takes the second text, any other name the first.
        return notIdentified(Tr(run_view_text::kReferenceTrackUnknown),
                             Tr(run_view_text::kReferenceTrackUnknownNoMovingFrame), reference);
    case TrackAgreement::RunNotIdentified:
        return notIdentified(Tr(run_view_text::kRunTrackUnknown), Tr(run_view_text::kRunTrackUnknownNoMovingFrame), run);
    case TrackAgreement::NeitherIdentified:
        return Tr(run_view_text::kNeitherTrackKnown);
    }
    return std::string();
}

}  // namespace kolvari
