#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolvari::testing {

// Writes race files of our own making: the header words, the racer's name,
// the three ticks and the positions of the frames from tick 301 on, each given
// as float32 values or as raw 32-bit patterns. Bytes the reader never looks at
// (frames 1 to 300, the rest of every record) are zero.
class RaceFileBuilder {
public:
    using RawPosition = std::array<std::uint32_t, 3>;

    RaceFileBuilder& HeaderWord(int index, std::uint32_t value);  // index 1 to 6
    RaceFileBuilder& Recording(std::int32_t ticks) { return HeaderWord(2, static_cast<std::uint32_t>(ticks)); }
    // The name's bytes as given; a zero byte is appended unless `terminate` is false.
    RaceFileBuilder& Name(std::string name, bool terminate = true);
    RaceFileBuilder& Ticks(std::int32_t start, std::int32_t checkpoint, std::int32_t finish);
    RaceFileBuilder& Frame(float x, float y, float z);
    RaceFileBuilder& RawFrame(std::uint32_t x, std::uint32_t y, std::uint32_t z);
    // Ends the file this many bytes after the start of the last frame's x
    // (12 gives a file that stops right after the last position).
    RaceFileBuilder& EndAfterLastPosition(std::size_t bytes);
    // Cuts the file to its first `size` bytes.
    RaceFileBuilder& CutTo(std::size_t size);

    std::string Bytes() const;
    // Offset of the x of the n-th frame written (0 is tick 301).
    std::size_t PositionOffset(std::size_t frameIndex) const;
    void WriteTo(const std::string& path) const;

private:
    std::array<std::uint32_t, 6> header_ {};
    std::string name_;
    bool terminated_ = true;
    std::array<std::int32_t, 3> ticks_ {};
    std::vector<RawPosition> frames_;
    std::optional<std::size_t> tailAfterLastPosition_;
    std::optional<std::size_t> cut_;
};

std::uint32_t FloatBits(float value);

}  // namespace kolvari::testing
