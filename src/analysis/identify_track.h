#pragma once

#include <cstdint>
#include <string>

#include "analysis/race_summary.h"

namespace kolvari {

// The display text of the track whose start place matches `positionSignature`
// (within 30 units), the shared start places told apart by `speedSignature`;
// "not identified" when no start place matches. Never empty.
std::string TrackTextFor(std::int32_t positionSignature, std::int32_t speedSignature);

// Sets summary.TrackName from the summary's two signatures.
void IdentifyTrack(RaceSummary& summary);

}  // namespace kolvari
