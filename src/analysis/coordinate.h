#pragma once

#include <bit>
#include <cstdint>

#include "analysis/extended_precision.h"
#include "analysis/race_file_layout.h"

namespace kolvari {

namespace coordinate_limits {
// Magnitudes below 0.000001 (the extended value nearest to it) read as 0. On
// float32 bit patterns without the sign, that is every pattern up to the
// float nearest to 0.000001, which lies just below it.
inline constexpr std::uint32_t kLargestTiny = 0x358637BDu;
static_assert(std::bit_cast<float>(kLargestTiny) < 0.000001L &&
              std::bit_cast<float>(kLargestTiny + 1) > 0.000001L);
// Infinities and every NaN, the no-value patterns 0xFFFFFFFF and 0x7FCF003F
// among them, start here.
inline constexpr std::uint32_t kFirstNonFinite = 0x7F800000u;

constexpr bool ReadsAsZero(std::uint32_t bits) {
    return (bits & 0x7FFFFFFFu) <= kLargestTiny || (bits & 0x7FFFFFFFu) >= kFirstNonFinite;
}
static_assert(ReadsAsZero(race_file::kNoValuePatterns[0]) && ReadsAsZero(race_file::kNoValuePatterns[1]) &&
              ReadsAsZero(race_file::kNoValuePatterns[2]));
}  // namespace coordinate_limits

// One stored coordinate, cleaned: the no-value patterns (0xFFFFFFFF,
// 0x00FFFFFF, 0x7FCF003F), any other NaN or infinity, and every value below
// 0.000001 in magnitude read as 0.
inline float DecodeCoordinate(std::uint32_t bits) {
    // A mask rather than a branch: the frame loop decodes without jumps.
    const std::uint32_t keep = coordinate_limits::ReadsAsZero(bits) ? 0u : ~0u;
    return std::bit_cast<float>(bits & keep);
}

// The little-endian 32-bit word at `bytes`.
inline std::uint32_t LittleEndianWord(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace kolvari
