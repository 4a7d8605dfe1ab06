#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/race_summary.h"

namespace kolvari {

// The track's text of a run whose start place matched no track.
inline constexpr std::string_view kTrackNotIdentified = "not identified";

// The display text of the track whose start place matches `positionSignature`
// (within 30 units), the shared start places told apart by `speedSignature`;
// "not identified" when no start place matches. Never empty.
std::string TrackTextFor(std::int32_t positionSignature, std::int32_t speedSignature);

// Sets summary.TrackName from the summary's two signatures.
void IdentifyTrack(RaceSummary& summary);

// Whether a run's TrackName names a track: not "not identified", and not
// empty as after a run without a moving frame (the signatures were never
// taken).
bool TrackIdentified(const std::string& trackName);

// A run's TrackName for a reader: the text, or what is missing in words when
// it is empty ("not identified: no moving frame").
std::string TrackInWords(const std::string& trackName);

}  // namespace kolvari
