/*
 * Tells from the header whether a race file's bytes reach as far as its recording length says.
 * FillOf finds the end of the name and the recording length, and CompleteSize turns the two into
 * the smallest full size to compare with.
 */
#include "follow/race_fill.h"

#include "analysis/race_file_layout.h"

namespace kolvari::follow {

std::int64_t CompleteSize(std::int32_t nameLength, std::int32_t recordingTicks) {
    // The name, its ending zero and 12 more bytes. FillOf builds the same sum, so both must change
    // together.
    const std::int64_t header = race_file::kNameOffset + nameLength + 1 + 12;
    if (recordingTicks < race_file::kFirstFrameTick) {
        return header;
    }
    // The last tick needs its position, not its whole record: one tick past the first frame tick
    // takes one record plus one position.
    return race_file::FirstPositionOffset(nameLength) +
           static_cast<std::int64_t>(recordingTicks - race_file::kFirstFrameTick) * race_file::kFrameRecordSize +
           race_file::kPositionSize;
}

RaceFill FillOf(std::string_view bytes) {
    if (bytes.size() < static_cast<std::size_t>(race_file::kNameOffset)) {
        return RaceFill::NotARace;
    }
    const std::string_view name = bytes.substr(race_file::kNameOffset, race_file::kNameBufferLength);
    const std::size_t nameLength = name.find('\0');
    if (nameLength == std::string_view::npos) {
        return RaceFill::NotARace;  // it does not load, however it may grow later
    }
    std::uint32_t recording = 0;
    // Reads bytes 4 to 7 as little-endian on any machine, highest byte first: 2C 01 00 00 gives
    // 300.
    for (int i = 3; i >= 0; --i) {
        recording = (recording << 8) | static_cast<unsigned char>(bytes[4 + static_cast<std::size_t>(i)]);
    }
    const auto size = static_cast<std::int64_t>(bytes.size());
    const std::int64_t header = race_file::kNameOffset + static_cast<std::int64_t>(nameLength) + 1 + 12;
    if (size < header) {
        return RaceFill::NotARace;
    }
    return size >= CompleteSize(static_cast<std::int32_t>(nameLength), static_cast<std::int32_t>(recording))
               ? RaceFill::Complete
               : RaceFill::Short;
}

}  // namespace kolvari::follow
