#pragma once

#include <cstddef>
#include <cstdint>

namespace kolvari {

// Random-access reading of something whose size may change while it is read
// (a race file the game is still writing).
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The current size in bytes, or -1 when it cannot be learnt.
    virtual std::int64_t Size() = 0;

    // Reads up to `count` bytes at `offset`; returns how many arrived (0 at the
    // end) or -1 on an error.
    virtual std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t count) = 0;
};

}  // namespace kolvari
