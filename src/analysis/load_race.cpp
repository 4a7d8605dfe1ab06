#include "analysis/load_race.h"

#include <cstdint>
#include <cstring>

#include "analysis/block_reader.h"
#include "analysis/coordinate.h"
#include "analysis/file_date.h"
#include "analysis/motion_statistics.h"
#include "analysis/race_file_layout.h"
#include "platform/input_file.h"

namespace kolvari {
namespace {

// Reads the file from its start, field by field. A field that cannot be read
// in full is not stored.
class FieldCursor {
public:
    explicit FieldCursor(BlockReader& reader) : reader_(reader) {}

    bool ReadWord(std::int32_t& field) {
        const unsigned char* bytes = reader_.Bytes(offset_, 4);
        if (bytes == nullptr) {
            return false;
        }
        field = static_cast<std::int32_t>(LittleEndianWord(bytes));
        offset_ += 4;
        return true;
    }

    bool ReadByte(unsigned char& byte) {
        const unsigned char* bytes = reader_.Bytes(offset_, 1);
        if (bytes == nullptr) {
            return false;
        }
        byte = bytes[0];
        offset_ += 1;
        return true;
    }

private:
    BlockReader& reader_;
    std::int64_t offset_ = 0;
};

bool ReadHeader(FieldCursor& cursor, RaceSummary& summary) {
    // Word 2 is the recording's length; words 3 to 6 only pass through
    // StartTick, which the tick words overwrite.
    std::int32_t* destinations[race_file::kHeaderWords] = {
        &summary.RecordingTicks, &summary.RecordingTicks, &summary.StartTick,
        &summary.StartTick,      &summary.StartTick,      &summary.StartTick};
    for (std::int32_t* destination : destinations) {
        if (!cursor.ReadWord(*destination)) {
            return false;
        }
    }
    return true;
}

// The name ends at its zero byte, which must come within the first 60 bytes.
// On failure RacerName holds the bytes read so far, filled with spaces to 60.
bool ReadName(FieldCursor& cursor, RaceSummary& summary, std::int32_t& nameLength) {
    std::string name(race_file::kNameBufferLength, ' ');
    for (int i = 0; i < race_file::kNameBufferLength; ++i) {
        unsigned char byte = 0;
        if (!cursor.ReadByte(byte)) {
            summary.RacerName = name;
            return false;
        }
        if (byte == 0) {
            nameLength = i;
            summary.RacerName = name.substr(0, static_cast<std::size_t>(i));
            return true;
        }
        name[static_cast<std::size_t>(i)] = static_cast<char>(byte);
    }
    // Sixty bytes without an end: no room is left for the name's zero byte.
    summary.RacerName = name;
    return false;
}

bool ReadTicks(FieldCursor& cursor, RaceSummary& summary) {
    return cursor.ReadWord(summary.StartTick) && cursor.ReadWord(summary.CheckpointTick) &&
           cursor.ReadWord(summary.FinishTick);
}

void ReadFrames(BlockReader& reader, std::int32_t nameLength, RaceSummary& summary) {
    MotionStatistics statistics(summary);
    // A frame counts only when its whole position lies inside the file.
    for (std::int64_t offset = race_file::FirstPositionOffset(nameLength);;
         offset += race_file::kFrameRecordSize) {
        const unsigned char* bytes = reader.Bytes(offset, race_file::kPositionSize);
        if (bytes == nullptr) {
            break;
        }
        Position position;
        position.x = DecodeCoordinate(LittleEndianWord(bytes));
        position.y = DecodeCoordinate(LittleEndianWord(bytes + 4));
        position.z = DecodeCoordinate(LittleEndianWord(bytes + 8));
        statistics.AddFrame(position);
    }
    statistics.Finish();
}

}  // namespace

void ReadRaceContent(ByteSource& source, RaceSummary& summary, ResultList& results) {
    BlockReader reader(source);
    FieldCursor cursor(reader);
    std::int32_t nameLength = 0;
    if (!ReadHeader(cursor, summary) || !ReadName(cursor, summary, nameLength) ||
        !ReadTicks(cursor, summary)) {
        results.AddLine(kWrongFile);
        return;
    }
    ReadFrames(reader, nameLength, summary);
}

void LoadRace(const std::string& path, RaceSummary& summary, ResultList& results) {
    results.ClearLines();
    std::optional<InputFile> file = InputFile::Open(path);
    if (!file) {
        results.AddLine(kCannotOpenInputFile);
        return;
    }
    if (file->Size() == 0) {
        results.AddLine(kInputFileIsEmpty);
        return;
    }
    const std::optional<LocalDateTime> modified = file->LastModified();
    summary.FileDate = modified ? EncodeFileDate(*modified) : 0.0;
    ReadRaceContent(*file, summary, results);
}

}  // namespace kolvari
