/*
 * Turns a run's position and speed signatures into its track text. TrackTextFor takes the first
 * table entry, in ascending order, that fits the position, then uses the speed where a split
 * exists for that entry. IdentifyTrack stores the text in the summary; the last two functions
 * interpret such a text, which may be empty.
 */
#include "analysis/identify_track.h"

#include "analysis/track_tables.h"

namespace kolvari {
namespace {

constexpr std::int64_t kTolerance = 30;
// Entries 13 and 14 lie closer together than the tolerance.
constexpr int kCloseEntry = 13;
constexpr int kCloseTwin = 14;

// Entries count from 1, which leaves 0 free to mean no match; the 64-bit result keeps differences
// of 32-bit signatures from overflowing.
std::int64_t StartOf(int entry) { return TrackStartSignatures[static_cast<std::size_t>(entry - 1)]; }

std::string SlotText(int slot) { return TrackDisplayNames[static_cast<std::size_t>(slot - 1)]; }

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

bool Matches(int entry, std::int64_t position) {
    if (position == StartOf(entry)) {
        return true;
    }
    if (entry == kCloseEntry || entry == kCloseTwin) {
        // Near the twin entries only what lies beyond their gap counts, measured
        // from entry 13 at both; entry 14 is otherwise found only exactly.
        const std::int64_t gap = Distance(StartOf(kCloseEntry), StartOf(kCloseTwin));
        const std::int64_t d = Distance(StartOf(kCloseEntry), position);
        // The strict comparison matters because entry 13 is tried first: with a gap of 10, entry
        // 14's exact start fails here and goes on to entry 14, while a position 11 away matches
        // 13.
        return gap < d && d <= kTolerance;
    }
    return Distance(StartOf(entry), position) <= kTolerance;
}

}  // namespace

std::string TrackTextFor(std::int32_t positionSignature, std::int32_t speedSignature) {
    int matched = 0;
    for (int entry = 1; entry <= kTrackEntryCount; ++entry) {
        if (Matches(entry, positionSignature)) {
            matched = entry;
            break;
        }
    }
    if (matched == 0) {
        return std::string(kTrackNotIdentified);
    }
    for (const SpeedSplit& split : SpeedSplits) {
        if (split.entry == matched) {
            if (speedSignature == split.firstSpeed) {
                return SlotText(split.firstSlot);
            }
            if (speedSignature == split.secondSpeed) {
                return SlotText(split.secondSlot);
            }
            // Neither speed fits, so both candidates are shown.
            return SlotText(split.firstSlot) + " / " + SlotText(split.secondSlot);
        }
    }
    return SlotText(matched == kCloseTwin ? kCloseEntry : matched);
}

void IdentifyTrack(RaceSummary& summary) {
    summary.TrackName = TrackTextFor(summary.PositionSignature, summary.SpeedSignature);
}

bool TrackIdentified(const std::string& trackName) { return !trackName.empty() && trackName != kTrackNotIdentified; }

std::string TrackInWords(const std::string& trackName) {
    return trackName.empty() ? std::string(kTrackNotIdentified) + ": no moving frame" : trackName;
}

}  // namespace kolvari
