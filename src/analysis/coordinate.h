#pragma once

#include <cstdint>

namespace kolvari {

// One stored coordinate, cleaned: the no-value patterns, any other NaN or
// infinity, and every value below 0.000001 in magnitude read as 0.
float DecodeCoordinate(std::uint32_t bits);

// The little-endian 32-bit word at `bytes`.
inline std::uint32_t LittleEndianWord(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace kolvari
