/*
 * Prepares the one or two runs of a picture and supplies what the builders share: titles, marks,
 * legend entries and simple questions about the frames. RunsInPicture comes first; it checks the
 * input and gives each run its number, colour and distances, and the other functions work on its
 * result. That result refers to the caller's summaries, traces, labels and alignment without
 * copying them, so these must outlive it.
 */
#include "pictures/drawn_runs.h"

#include <stdexcept>

#include "analysis/identify_track.h"
#include "text/filled_text.h"
#include "text/windows_1252.h"

namespace kolvari::pictures {
namespace {

// Stand in for a missing summary or trace. They live as long as the program because RunInPicture
// keeps references to them.
const RaceSummary kNoSummary {};
const RaceTrace kNoTrace {};

}  // namespace

// Take care not to pass a temporary DrawnRuns and keep the result: each label is a reference into
// `given`.
std::vector<RunInPicture> RunsInPicture(const DrawnRuns& given) {
    if (given.runs.empty() || given.runs.size() > 2) {
        throw std::logic_error("a picture of one or two runs");
    }
    std::vector<RunInPicture> runs;
    for (std::size_t i = 0; i < given.runs.size(); ++i) {
        const DrawnRun& run = given.runs[i];
        const std::vector<double>* distances = nullptr;
        if (given.alignment != nullptr) {
            distances = i == 0 ? &given.alignment->referenceDistances : &given.alignment->runDistances;
        }
        // Both arms of each choice are const objects of the same type, so the reference binds to
        // the object itself and not to a temporary copy.
        runs.push_back({run.summary != nullptr ? *run.summary : kNoSummary,
                        run.trace != nullptr ? *run.trace : kNoTrace, run.label, static_cast<int>(i) + 1,
                        i == 0 ? kReferenceColour : kRunColour, distances});
        // Frames and distances are matched by index, so the counts must agree. A run without a
        // trace therefore needs an empty distance list when an alignment is given.
        if (distances != nullptr && distances->size() != runs.back().trace.size()) {
            throw std::logic_error("a run's alignment is not that of its trace");
        }
    }
    return runs;
}

// The pointer returned leads into `runs` and is valid only while that vector is unchanged.
const RunInPicture* FirstWithFrames(const std::vector<RunInPicture>& runs) {
    for (const RunInPicture& run : runs) {
        if (!run.trace.empty()) {
            return &run;
        }
    }
    return nullptr;
}

std::int64_t CountFrames(const std::vector<RunInPicture>& runs, FrameKind kind) {
    std::int64_t count = 0;
    for (const RunInPicture& run : runs) {
        for (const TraceFrame& frame : run.trace) {
            count += frame.kind == kind ? 1 : 0;
        }
    }
    return count;
}

bool AnyCheckpoint(const std::vector<RunInPicture>& runs) {
    for (const RunInPicture& run : runs) {
        // Tick 0 stands for no checkpoint.
        if (run.summary.CheckpointTick != 0) {
            return true;
        }
    }
    return false;
}

const PictureTexts& TextsOf(const DrawnRuns& runs) {
    // Static, so that the reference returned stays valid after the call.
    static const PictureTexts kEnglish;
    return runs.texts != nullptr ? *runs.texts : kEnglish;
}

namespace {

// A track's name in a title: "not identified" (the analysis's own words for
// a track not recognised) in the picture's language.
std::string TrackText(const std::string& trackName, const PictureTexts& texts) {
    // Reached only for two runs with different track texts, as RunsTitle handles the other empty
    // cases itself.
    if (trackName.empty()) {
        // A run without a moving frame has no track text: said in words.
        return texts.trackNotIdentifiedNoMovingFrame;
    }
    // Compared before any conversion, since the analysis's fixed words are to be replaced by the
    // picture's language, while a real name is only re-encoded as UTF-8.
    if (trackName == kTrackNotIdentified) {
        return texts.trackNotIdentified;
    }
    return Windows1252ToUtf8(trackName);
}

}  // namespace

std::string RunsTitle(const std::string& what, const std::vector<RunInPicture>& runs, const PictureTexts& texts) {
    const RaceSummary& first = runs.front().summary;
    if (runs.size() == 1) {
        const std::string name = first.RacerName.empty() ? texts.noName : Windows1252ToUtf8(first.RacerName);
        // With one run an unknown start is left out of the title altogether, so it names just the
        // racer.
        if (first.TrackName.empty()) {
            return FilledText(texts.oneRun, {what, name});
        }
        return FilledText(texts.oneRunOnTrack, {what, name, TrackText(first.TrackName, texts)});
    }
    const RaceSummary& second = runs[1].summary;
    // Two equal tracks are named once, and two empty ones leave only `what`. If just one is empty,
    // both are named and TrackText puts words in its place.
    if (first.TrackName == second.TrackName) {
        return first.TrackName.empty() ? what
                                       : FilledText(texts.twoRunsOnTrack, {what, TrackText(first.TrackName, texts)});
    }
    return FilledText(texts.twoRunsOnTracks,
                      {what, TrackText(first.TrackName, texts), TrackText(second.TrackName, texts)});
}

Marker RunMark(Role role, Point centre, std::int32_t tick, const RunInPicture& run, bool several) {
    Marker marker = MarkSymbol(role, centre, tick);
    // Set for every mark, a spike too, so that a mark can be traced to its run even where its look
    // does not show it.
    marker.meaning.run = run.number;
    if (several && role != Role::Spike) {
        marker.outline = run.colour;
        marker.outlineWidth = 1.5;
    }
    return marker;
}

void AddRunEntries(std::vector<LegendEntry>& entries, const std::vector<RunInPicture>& runs) {
    for (const RunInPicture& run : runs) {
        // Appended in run order after whatever the list already holds.
        entries.push_back({run.label, true, run.colour, 2.0, false, Role::Speed});
    }
}

}  // namespace kolvari::pictures
