/*
 * Collects the parts of a race file through chained setters and lays them out as bytes. The layout
 * is 24 bytes of header words, the name, three tick words, 300 zeroed records and then one record
 * for each frame given. Bytes builds it in memory, and WriteTo either writes that string or
 * streams the same layout record by record. A change to the layout therefore has to be made in
 * both paths.
 */
#include "race_builder/race_file_builder.h"

#include <bit>
#include <fstream>
#include <stdexcept>

namespace kolvari::testing {
namespace {

constexpr std::size_t kRecordSize = 109;
// x, y and z fill bytes 44 to 55 of a record; the 53 bytes after them stay zero.
constexpr std::size_t kPositionInRecord = 44;
constexpr std::size_t kSkippedFrames = 300;

// Shifting stores the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02
// 01. The string must already reach offset + 4, as indexing doesn't grow it.
void PutWord(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

}  // namespace

std::uint32_t FloatBits(float value) { return std::bit_cast<std::uint32_t>(value); }

// An index of 0 wraps to a huge value, so at() throws for it just as it does for 7.
RaceFileBuilder& RaceFileBuilder::HeaderWord(int index, std::uint32_t value) {
    header_.at(static_cast<std::size_t>(index - 1)) = value;
    return *this;
}

RaceFileBuilder& RaceFileBuilder::Name(std::string name, bool terminate) {
    name_ = std::move(name);
    terminated_ = terminate;
    return *this;
}

RaceFileBuilder& RaceFileBuilder::Ticks(std::int32_t start, std::int32_t checkpoint, std::int32_t finish) {
    ticks_ = {start, checkpoint, finish};
    return *this;
}

RaceFileBuilder& RaceFileBuilder::Frame(float x, float y, float z) {
    return RawFrame(FloatBits(x), FloatBits(y), FloatBits(z));
}

RaceFileBuilder& RaceFileBuilder::RawFrame(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    frames_.push_back({x, y, z});
    return *this;
}

RaceFileBuilder& RaceFileBuilder::EndAfterLastPosition(std::size_t bytes) {
    tailAfterLastPosition_ = bytes;
    return *this;
}

RaceFileBuilder& RaceFileBuilder::CutTo(std::size_t size) {
    cut_ = size;
    return *this;
}

// With a terminated name of ten bytes the ticks end at 24 + 10 + 1 + 12 = 47, so frame 0 has its x
// at 47 + 300 * 109 + 44 = 32791.
std::size_t RaceFileBuilder::PositionOffset(std::size_t frameIndex) const {
    const std::size_t ticksEnd = 24 + name_.size() + (terminated_ ? 1 : 0) + 12;
    return ticksEnd + (kSkippedFrames + frameIndex) * kRecordSize + kPositionInRecord;
}

std::string RaceFileBuilder::Bytes() const {
    std::string bytes(24, '\0');
    for (std::size_t i = 0; i < header_.size(); ++i) {
        PutWord(bytes, 4 * i, header_[i]);
    }
    bytes += name_;
    if (terminated_) {
        bytes.push_back('\0');
    }
    const std::size_t ticksAt = bytes.size();
    bytes.resize(ticksAt + 12);
    for (std::size_t i = 0; i < ticks_.size(); ++i) {
        PutWord(bytes, ticksAt + 4 * i, static_cast<std::uint32_t>(ticks_[i]));
    }
    // Without frames the skipped records are left out too, and the file ends after the ticks.
    if (!frames_.empty()) {
        bytes.resize(PositionOffset(frames_.size() - 1) - kPositionInRecord + kRecordSize);
        for (std::size_t f = 0; f < frames_.size(); ++f) {
            for (std::size_t c = 0; c < 3; ++c) {
                PutWord(bytes, PositionOffset(f) + 4 * c, frames_[f][c]);
            }
        }
        if (tailAfterLastPosition_) {
            // A whole record has 65 bytes from x on, so a larger tail lengthens the file with
            // zeros.
            bytes.resize(PositionOffset(frames_.size() - 1) + *tailAfterLastPosition_);
        }
    }
    // Applied last, and only ever shortens.
    if (cut_ && *cut_ < bytes.size()) {
        bytes.resize(*cut_);
    }
    return bytes;
}

void RaceFileBuilder::WriteTo(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Without frames, streaming would still write the 300 skipped records, which Bytes leaves out.
    if (tailAfterLastPosition_ || cut_ || frames_.empty()) {
        const std::string bytes = Bytes();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else {
        // Record by record, so that a ride of millions of frames never stands
        // in memory as one string.
        RaceFileBuilder head;
        head.header_ = header_;
        head.name_ = name_;
        head.terminated_ = terminated_;
        head.ticks_ = ticks_;
        const std::string start = head.Bytes();
        out.write(start.data(), static_cast<std::streamsize>(start.size()));
        const std::string skipped(kSkippedFrames * kRecordSize, '\0');
        out.write(skipped.data(), static_cast<std::streamsize>(skipped.size()));
        // One buffer serves all frames, since each overwrites the same 12 bytes.
        std::string record(kRecordSize, '\0');
        for (const RawPosition& frame : frames_) {
            for (std::size_t c = 0; c < 3; ++c) {
                PutWord(record, kPositionInRecord + 4 * c, frame[c]);
            }
            out.write(record.data(), static_cast<std::streamsize>(record.size()));
        }
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace kolvari::testing
