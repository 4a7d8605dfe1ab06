#pragma once

#include <array>
#include <cstdint>

namespace kolvari {

inline constexpr int kTrackEntryCount = 91;
inline constexpr int kTrackSlotCount = 94;
inline constexpr int kSpeedSplitCount = 3;

// The tables are numbered from 1 as entries and slots; index = number - 1.
extern const std::array<std::int32_t, kTrackEntryCount> TrackStartSignatures;
extern const std::array<const char*, kTrackSlotCount> TrackDisplayNames;

// A start place shared by two tracks, told apart by the exact speed of the
// first step.
struct SpeedSplit {
    int entry;
    std::int32_t firstSpeed;
    int firstSlot;
    std::int32_t secondSpeed;
    int secondSlot;
};
extern const std::array<SpeedSplit, kSpeedSplitCount> SpeedSplits;

}  // namespace kolvari
