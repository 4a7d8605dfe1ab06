/*
 * Builds a race summary from raw fuzz input, writes a summary back as such input, and compares two
 * summaries exactly. SummaryFromBytes and SummaryBytes share one layout, fixed only by the order
 * of their statements, so a field added, moved or resized in one must change in the other and be
 * compared in SameSummary. A summary survives the way out and back only if its racer name has at
 * most 255 bytes.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "analysis/race_summary.h"
#include "byte_cursor.h"

namespace kolvari::fuzz {

// A race summary as the report fuzzer's input: every field as raw bits (any
// float, NaN or infinity included), then the racer's name (a length byte and
// the bytes) and the track's name (the rest).
inline RaceSummary SummaryFromBytes(ByteCursor& cursor) {
    RaceSummary summary;
    summary.RecordingTicks = cursor.Take<std::int32_t>();
    summary.StartTick = cursor.Take<std::int32_t>();
    summary.FinishTick = cursor.Take<std::int32_t>();
    summary.CheckpointTick = cursor.Take<std::int32_t>();
    // Taken as an integer and reinterpreted, so every bit pattern can occur, NaN payloads and
    // negative zero included.
    summary.FileDate = std::bit_cast<double>(cursor.Take<std::uint64_t>());
    summary.DistanceBreaks = cursor.Take<std::int32_t>();
    summary.SpeedBreaks = cursor.Take<std::int32_t>();
    summary.DistanceBreaksBeforeFinish = cursor.Take<std::int32_t>();
    summary.SpeedBreaksBeforeFinish = cursor.Take<std::int32_t>();
    summary.AverageSpeed = std::bit_cast<float>(cursor.Take<std::uint32_t>());
    summary.MaxSpeed = std::bit_cast<float>(cursor.Take<std::uint32_t>());
    summary.RouteLength = std::bit_cast<float>(cursor.Take<std::uint32_t>());
    summary.SpeedSignature = cursor.Take<std::int32_t>();
    summary.PositionSignature = cursor.Take<std::int32_t>();
    // The length byte is consumed first, because an argument is evaluated before the call it
    // belongs to.
    summary.RacerName = cursor.TakeString(cursor.Take<std::uint8_t>());
    // Has to stay last: the track name has no length of its own and takes what remains.
    summary.TrackName = cursor.Rest();
    return summary;
}

inline std::string SummaryBytes(const RaceSummary& summary) {
    std::string bytes;
    Put(bytes, summary.RecordingTicks);
    Put(bytes, summary.StartTick);
    Put(bytes, summary.FinishTick);
    Put(bytes, summary.CheckpointTick);
    Put(bytes, summary.FileDate);
    Put(bytes, summary.DistanceBreaks);
    Put(bytes, summary.SpeedBreaks);
    Put(bytes, summary.DistanceBreaksBeforeFinish);
    Put(bytes, summary.SpeedBreaksBeforeFinish);
    Put(bytes, summary.AverageSpeed);
    Put(bytes, summary.MaxSpeed);
    Put(bytes, summary.RouteLength);
    Put(bytes, summary.SpeedSignature);
    Put(bytes, summary.PositionSignature);
    // The length must fit its one byte. A 256-byte name left whole would write a length of 0, and
    // its bytes would be read back as the start of the track name.
    const std::string name = summary.RacerName.substr(0, 255);
    Put(bytes, static_cast<std::uint8_t>(name.size()));
    bytes += name;
    bytes += summary.TrackName;
    return bytes;
}

// Equal field by field, floating-point fields bit by bit (a NaN equals itself).
inline bool SameSummary(const RaceSummary& a, const RaceSummary& b) {
    // Comparing bits also tells 0.0 from -0.0, which == on floats treats as equal.
    auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    return a.RecordingTicks == b.RecordingTicks && a.StartTick == b.StartTick &&
           a.FinishTick == b.FinishTick && a.CheckpointTick == b.CheckpointTick &&
           a.RacerName == b.RacerName && a.TrackName == b.TrackName &&
           std::bit_cast<std::uint64_t>(a.FileDate) == std::bit_cast<std::uint64_t>(b.FileDate) &&
           a.DistanceBreaks == b.DistanceBreaks && a.SpeedBreaks == b.SpeedBreaks &&
           a.DistanceBreaksBeforeFinish == b.DistanceBreaksBeforeFinish &&
           a.SpeedBreaksBeforeFinish == b.SpeedBreaksBeforeFinish &&
           bits(a.AverageSpeed) == bits(b.AverageSpeed) && bits(a.MaxSpeed) == bits(b.MaxSpeed) &&
           bits(a.RouteLength) == bits(b.RouteLength) && a.SpeedSignature == b.SpeedSignature &&
           a.PositionSignature == b.PositionSignature;
}

}  // namespace kolvari::fuzz
