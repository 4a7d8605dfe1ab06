#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/local_date_time.h"

namespace kolvari::archive {

// The longest a part taken from the file (track, racer) may grow in a name.
inline constexpr std::size_t kLongestNamePart = 40;
// The characters of the run's id a name starts with; more when they clash.
inline constexpr std::size_t kShortIdLength = 8;

// `text` made into a part of a file name that every file system takes: ASCII
// letters, digits and "-" kept, runs of anything else one "-", no "-" at
// either end, at most `longest` characters; "unknown" when nothing is left.
// So no reserved character, no trailing dot or space, no reserved device name
// (CON, NUL... would need the whole name, and a kept name starts with its date).
std::string SafeNamePart(std::string_view text, std::size_t longest = kLongestNamePart);

// YYYY-MM-DD_HH-MM-SS_TRACK_RACER_TIME_ID.dat: the file's date, the track and
// the racer made safe, the displayed time ("61.23", "-0.05") and the first
// `idLength` characters of the run's id.
std::string ArchiveFileName(const LocalDateTime& date, std::string_view track, std::string_view racer,
                            std::int32_t displayedTicks, std::string_view runId, std::size_t idLength = kShortIdLength);

}  // namespace kolvari::archive
