#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolvari::testing {

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size a PNG file's header gives, when the bytes start as a PNG file
// does: the signature, then the IHDR chunk of 13 bytes.
inline std::optional<PngSize> PngHeaderSize(const std::string& bytes) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 33 || bytes.compare(0, 8, kSignature) != 0 ||
        bytes.compare(8, 8, std::string("\0\0\0\x0dIHDR", 8)) != 0) {
        return std::nullopt;
    }
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return PngSize {bigEndian(16), bigEndian(20)};
}

}  // namespace kolvari::testing
