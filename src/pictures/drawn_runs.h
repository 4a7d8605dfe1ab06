#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "compare/run_alignment.h"
#include "pictures/picture_model.h"
#include "pictures/picture_style.h"
#include "pictures/picture_texts.h"

namespace kolvari::pictures {

// A run as a picture is given it: what LoadRaceFile gave for its file, and
// the words the legend names it by when it is drawn with another run.
struct DrawnRun {
    const RaceSummary* summary = nullptr;   // nullptr: an empty summary
    const RaceTrace* trace = nullptr;       // nullptr: no frames
    std::string label;                      // UTF-8, see RunLabel
};

// The runs one picture draws: one, or a reference and the run compared with
// it. Every builder loops over them. The first is run 1, drawn in the speed
// line's blue; the second is run 2, drawn in orange, and every item of it
// carries run 2 (data-run="2" in the SVG). Two runs come with how compare/
// lined them up (AlignRuns of the same summaries and traces): the speed graph
// draws them over distance from it, and the time delta.
struct DrawnRuns {
    std::vector<DrawnRun> runs;
    const RunAlignment* alignment = nullptr;
    // The words drawn; nullptr: English.
    const PictureTexts* texts = nullptr;
};

// The words of `runs`: its own, or English.
const PictureTexts& TextsOf(const DrawnRuns& runs);

// What the builders make of each run.
struct RunInPicture {
    const RaceSummary& summary;
    const RaceTrace& trace;
    const std::string& label;
    int number;       // 1, 2
    Colour colour;    // kReferenceColour, kRunColour
    // Every frame's route distance since the run's start, from the
    // alignment; nullptr without one.
    const std::vector<double>* distances;
};

// The runs given, numbered and coloured. A list of none or more than two, or an alignment
// whose distances do not fit the traces, is a fault of the caller
// (std::logic_error).
std::vector<RunInPicture> RunsInPicture(const DrawnRuns& runs);

// The first run with frames, or nullptr.
const RunInPicture* FirstWithFrames(const std::vector<RunInPicture>& runs);

// How many frames of `kind` the runs have, all together.
std::int64_t CountFrames(const std::vector<RunInPicture>& runs, FrameKind kind);

// Whether any of the runs has a checkpoint.
bool AnyCheckpoint(const std::vector<RunInPicture>& runs);

// One line of a picture's title in UTF-8: what it shows, then for one run the
// racer and the track ("Speed: Zoë, track: Track 05"), for two the track
// ("Speed over distance, track: Track 05") or both when they differ
// (", tracks: A / B").
std::string RunsTitle(const std::string& what, const std::vector<RunInPicture>& runs, const PictureTexts& texts);

// A mark of `run`; when several runs are drawn, outlined in the run's colour
// so that the marks of the runs can be told apart (a spike stays grey).
Marker RunMark(Role role, Point centre, std::int32_t tick, const RunInPicture& run, bool several);

// The legend entries of the runs' lines, each under its label.
void AddRunEntries(std::vector<LegendEntry>& entries, const std::vector<RunInPicture>& runs);

}  // namespace kolvari::pictures
