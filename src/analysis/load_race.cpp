#include "analysis/load_race.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "analysis/block_reader.h"
#include "analysis/coordinate.h"
#include "analysis/file_date.h"
#include "analysis/frame_batch_kernels.h"
#include "analysis/motion_statistics.h"
#include "analysis/race_file_layout.h"
#include "platform/input_file.h"

namespace kolvari {
namespace {

// Reads the file from its start, field by field. A field that cannot be read
// in full is not stored; the cursor then remembers where the file ended.
class FieldCursor {
public:
    FieldCursor(ByteSource& source, BlockReader& reader) : source_(source), reader_(reader) {}

    bool ReadWord(std::int32_t& field) {
        const unsigned char* bytes = reader_.Bytes(offset_, 4);
        if (bytes == nullptr) {
            NoteEnd(4);
            return false;
        }
        field = static_cast<std::int32_t>(LittleEndianWord(bytes));
        offset_ += 4;
        return true;
    }

    bool ReadByte(unsigned char& byte) {
        const unsigned char* bytes = reader_.Bytes(offset_, 1);
        if (bytes == nullptr) {
            NoteEnd(1);
            return false;
        }
        byte = bytes[0];
        offset_ += 1;
        return true;
    }

    std::int64_t Offset() const { return offset_; }
    std::int64_t EndOffset() const { return endOffset_; }

private:
    // The first byte of the field that the file did not have.
    void NoteEnd(std::int64_t count) {
        endOffset_ = std::clamp(source_.Size(), offset_, offset_ + count);
    }

    ByteSource& source_;
    BlockReader& reader_;
    std::int64_t offset_ = 0;
    std::int64_t endOffset_ = 0;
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
RaceField ReadName(FieldCursor& cursor, RaceSummary& summary, std::int32_t& nameLength) {
    std::string name(race_file::kNameBufferLength, ' ');
    for (int i = 0; i < race_file::kNameBufferLength; ++i) {
        unsigned char byte = 0;
        if (!cursor.ReadByte(byte)) {
            summary.RacerName = name;
            return RaceField::RacerName;
        }
        if (byte == 0) {
            nameLength = i;
            summary.RacerName = name.substr(0, static_cast<std::size_t>(i));
            return RaceField::None;
        }
        name[static_cast<std::size_t>(i)] = static_cast<char>(byte);
    }
    // Sixty bytes without an end: no room is left for the name's zero byte.
    summary.RacerName = name;
    return RaceField::NameWithoutEnd;
}

RaceField ReadTicks(FieldCursor& cursor, RaceSummary& summary) {
    if (!cursor.ReadWord(summary.StartTick)) {
        return RaceField::StartTick;
    }
    if (!cursor.ReadWord(summary.CheckpointTick)) {
        return RaceField::CheckpointTick;
    }
    if (!cursor.ReadWord(summary.FinishTick)) {
        return RaceField::FinishTick;
    }
    return RaceField::None;
}

// Walks the frames; `observe` sees each frame as the step rules left it. The
// report path passes an observer that does nothing, which the compiler drops.
// Kept a function of its own, never inlined into a caller, so that every
// program (kolvari-dat, the window, the benchmarks) runs the same frame loop,
// compiled with this library's floating-point options.
template <typename Observer>
[[gnu::noinline]] void ReadFrames(BlockReader& reader, std::int32_t nameLength, RaceSummary& summary,
                                  LoadOutcome& outcome, Observer&& observe) {
    // The frame index of the finish tick (the first frame is tick 301); a
    // finish before the first frame is at no index.
    const std::int64_t finishIndex = static_cast<std::int64_t>(summary.FinishTick) - race_file::kFirstFrameTick;
    MotionStatistics statistics(summary);
    const FrameBatchKernel& kernel = FrameLoopKernel();
    FrameBatch batch;
    std::int64_t frames = 0;
    // A frame counts only when its whole position lies inside the file.
    for (std::int64_t offset = race_file::FirstPositionOffset(nameLength);;) {
        const unsigned char* bytes = reader.Bytes(offset, race_file::kPositionSize);
        if (bytes == nullptr) {
            break;
        }
        // Every frame whose position the block holds, up to a batch.
        const std::int64_t held = reader.HeldFrom(offset);
        const int count = static_cast<int>(std::min<std::int64_t>(
            FrameBatch::kCapacity, 1 + (held - race_file::kPositionSize) / race_file::kFrameRecordSize));
        batch.CarryLastFrame();
        kernel.decode(batch, bytes, count);
        kernel.measure(batch);
        statistics.AddFrames(batch, observe);
        if (finishIndex >= frames && finishIndex < frames + count) [[unlikely]] {
            outcome.holdsFinishFrame = true;
            outcome.finishPosition = batch.At(static_cast<int>(finishIndex - frames) + 1);
        }
        frames += count;
        offset += static_cast<std::int64_t>(count) * race_file::kFrameRecordSize;
    }
    statistics.Finish();
    outcome.frames = frames;
}

// Room for the frames a file of `size` bytes holds (nothing beyond 2 GiB is
// read), so that a long trace is not copied as it grows: growing by doubling
// would hold the old and the new storage at once, half as much again as the
// trace itself. A file that grows while it is read still fits, by growing.
// No more than the trace's limit is reserved: the size is only what the file
// claims.
void ReserveFrames(RaceTrace& trace, std::int64_t size, std::int32_t nameLength, std::size_t limit) {
    const std::int64_t readable = std::min<std::int64_t>(size, std::int64_t {1} << 31) -
                                  race_file::FirstPositionOffset(nameLength) - race_file::kPositionSize;
    if (readable >= 0) {
        trace.reserve(std::min(static_cast<std::size_t>(readable / race_file::kFrameRecordSize + 1), limit));
    }
}

LoadOutcome WrongFileAt(RaceField field, const FieldCursor& cursor) {
    LoadOutcome outcome;
    outcome.status = LoadStatus::WrongFile;
    outcome.field = field;
    outcome.endOffset = field == RaceField::NameWithoutEnd ? cursor.Offset() : cursor.EndOffset();
    return outcome;
}

}  // namespace

const char* FailureLine(LoadStatus status) {
    switch (status) {
    case LoadStatus::Loaded:
        return nullptr;
    case LoadStatus::CannotOpen:
        return kCannotOpenInputFile;
    case LoadStatus::Empty:
        return kInputFileIsEmpty;
    case LoadStatus::WrongFile:
        return kWrongFile;
    case LoadStatus::Interrupted:
        break;
    }
    return nullptr;
}

LoadOutcome ReadRaceContent(ByteSource& source, RaceSummary& summary, RaceTrace* trace, std::size_t traceLimit) {
    if (trace != nullptr) {
        trace->clear();
    }
    BlockReader reader(source);
    FieldCursor cursor(source, reader);
    if (!ReadHeader(cursor, summary)) {
        return WrongFileAt(RaceField::HeaderWord, cursor);
    }
    std::int32_t nameLength = 0;
    if (const RaceField failed = ReadName(cursor, summary, nameLength); failed != RaceField::None) {
        return WrongFileAt(failed, cursor);
    }
    if (const RaceField failed = ReadTicks(cursor, summary); failed != RaceField::None) {
        return WrongFileAt(failed, cursor);
    }
    LoadOutcome outcome;
    if (trace == nullptr) {
        ReadFrames(reader, nameLength, summary, outcome, [](const TraceFrame&) {});
    } else {
        ReserveFrames(*trace, source.Size(), nameLength, traceLimit);
        bool cut = false;
        ReadFrames(reader, nameLength, summary, outcome, [trace, traceLimit, &cut](const TraceFrame& frame) {
            if (trace->size() < traceLimit) [[likely]] {
                trace->push_back(frame);
            } else {
                cut = true;
            }
        });
        outcome.traceCut = cut;
    }
    return outcome;
}

LoadOutcome LoadRaceFile(const std::string& path, RaceSummary& summary, RaceTrace* trace, std::size_t traceLimit) {
    if (trace != nullptr) {
        trace->clear();
    }
    LoadOutcome outcome;
    std::optional<InputFile> file = InputFile::Open(path, &outcome.openFailure);
    if (!file) {
        outcome.status = LoadStatus::CannotOpen;
        return outcome;
    }
    if (file->Size() == 0) {
        outcome.status = LoadStatus::Empty;
        return outcome;
    }
    const std::optional<LocalDateTime> modified = file->LastModified();
    summary.FileDate = modified ? EncodeFileDate(*modified) : 0.0;
    return ReadRaceContent(*file, summary, trace, traceLimit);
}

}  // namespace kolvari
