#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/load_outcome.h"
#include "analysis/race_summary.h"

namespace kolvari::league {

// Whether a run may be ranked: `ok`, or kept out of the ranking for a person
// to look at (`review`), or not read at all (`failed`).
enum class Verdict { Ok, Review, Failed };

// Why a run is not `ok`; each has a key for scripts and a few words for people.
enum class Reason {
    DistanceBreak,  // distance breaks before the finish
    SpeedBreak,     // speed breaks before the finish
    NoFinish,       // the recording, or the frames the file holds, end before the finish tick
    BadTicks,       // the ticks cannot be a run's: no time, a start before the first frame, a stray checkpoint
    UnknownTrack,   // the track was not identified
    // Judged against the other runs on the run's track (track_rules.h).
    ShortRoute,     // the route is much shorter than the track's other runs
    OffFinish,      // the finish is away from where the track's other runs finish
    TooFast,        // much faster than the track's other runs
    CannotOpen,     // the load's own status
    Empty,
    WrongFile,
};

struct RunVerdict {
    Verdict verdict = Verdict::Ok;
    std::vector<Reason> reasons;  // in the order of Reason; empty for Ok
};

// The verdict of a load that ended in `outcome` and left `summary`, by the
// rules that look at the run alone. Breaks after the finish do not count
// against a run. Ticks are compared as whole numbers, never wrapped.
RunVerdict VerdictOf(const LoadOutcome& outcome, const RaceSummary& summary);

std::string_view VerdictKey(Verdict verdict);  // "ok", "review", "failed"
std::string_view ReasonKey(Reason reason);     // "distance-break", ...
std::string_view ReasonWords(Reason reason);   // "distance breaks before the finish", ...

// Adds `more` to `verdict`'s reasons (each once, in the order of Reason); a
// verdict with any reason is at least Review.
void AddReasons(RunVerdict& verdict, const std::vector<Reason>& more);

// The reasons' keys separated by single spaces ("" for none).
std::string ReasonKeys(const std::vector<Reason>& reasons);

// The track text of a run whose start place matched no track.
inline constexpr std::string_view kUnknownTrackText = "not identified";

// Whether a run's track text names no track: "not identified", or empty when
// the recording never set off.
bool IsUnknownTrack(std::string_view trackText);

}  // namespace kolvari::league
