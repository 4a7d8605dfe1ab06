#pragma once

#include <cstdint>
#include <string_view>

namespace kolvari::follow {

// How much of a race file the bytes hold, by its header alone (a race file
// has no end marker).
enum class RaceFill : std::uint8_t {
    NotARace,  // not even a whole header: it will never load as a race file
    Short,     // fewer frames than the recording length announces: maybe still being written
    Complete,  // the position of the recording's last tick is in the file
};

RaceFill FillOf(std::string_view bytes);

// The size from which a file with a name of `nameLength` bytes holds the
// position of every tick up to `recordingTicks` (the header alone below tick 301).
std::int64_t CompleteSize(std::int32_t nameLength, std::int32_t recordingTicks);

}  // namespace kolvari::follow
