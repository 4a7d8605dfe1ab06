#pragma once

#include <cstdint>

#include "analysis/position.h"
#include "platform/open_failure.h"

namespace kolvari {

// How a load ended.
enum class LoadStatus : std::uint8_t {
    Loaded,      // the frames ran out: every figure of the summary is this file's
    CannotOpen,  // "Cannot open input file"
    Empty,       // "Input file is empty"
    WrongFile,   // "Wrong file": the file ended before its frames
    // An error stopped the load before it ended (the window's error box said
    // which); no figure is this file's. The loaders never return it: a window
    // records it for a load that threw.
    Interrupted,
};

// The field a "Wrong file" stopped in.
enum class RaceField : std::uint8_t {
    None,
    HeaderWord,      // one of the six words at the start
    RacerName,       // the file ends inside the name
    NameWithoutEnd,  // sixty bytes without the name's zero byte
    StartTick,
    CheckpointTick,
    FinishTick,
};

// A load's outcome as a value; the failure line is made from it where it is
// shown (the result list, standard error).
struct LoadOutcome {
    LoadStatus status = LoadStatus::Loaded;
    OpenFailure openFailure = OpenFailure::None;  // with CannotOpen
    RaceField field = RaceField::None;            // with WrongFile
    // With WrongFile: the offset of the first byte the field needed that the
    // file did not have (for a name without an end, the byte after its sixty).
    std::int64_t endOffset = 0;
    std::int64_t frames = 0;  // frames read
    // The cleaned position of the frame at the finish tick, when the file
    // holds that frame (taken as the frames are read: no second look).
    bool holdsFinishFrame = false;
    bool traceCut = false;  // the trace stopped at its limit: it holds only the first frames
    Position finishPosition {};

    bool Loaded() const { return status == LoadStatus::Loaded; }
    bool operator==(const LoadOutcome&) const = default;
};

// The line a failed load adds to the result list; nullptr for Loaded and
// Interrupted (the error box said why).
const char* FailureLine(LoadStatus status);

}  // namespace kolvari
