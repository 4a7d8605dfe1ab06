#pragma once

#include <cstdint>

namespace kolvari::race_file {

// The race file: six 4-byte header words, the racer's name ending in a zero
// byte, three 4-byte tick words, then one frame record per tick from tick 1.
// All numbers little-endian; nothing is aligned.
inline constexpr int kHeaderWords = 6;
inline constexpr int kNameBufferLength = 60;   // the name and its zero byte fit in 60
inline constexpr std::int32_t kNameOffset = 24;
inline constexpr std::int32_t kFrameRecordSize = 109;
inline constexpr std::int32_t kPositionOffsetInRecord = 44;  // x, y, z: float32 each
inline constexpr std::int32_t kPositionSize = 12;
inline constexpr std::int32_t kFirstFrameTick = 301;          // ticks 1 to 300 are never read

// Offset of the x of tick 301 for a name of `nameLength` bytes:
// 24 + n + 1 + 12 (ticks) + 44 + 300 * 109 = n + 32781.
constexpr std::int32_t FirstPositionOffset(std::int32_t nameLength) {
    return nameLength + kNameOffset + 1 + 12 + kPositionOffsetInRecord +
           (kFirstFrameTick - 1) * kFrameRecordSize;
}
static_assert(FirstPositionOffset(0) == 32781);

// Coordinates with these 32-bit patterns carry no value.
inline constexpr std::uint32_t kNoValuePatterns[] = {0xFFFFFFFFu, 0x00FFFFFFu, 0x7FCF003Fu};

}  // namespace kolvari::race_file
