#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/byte_source.h"

namespace kolvari::fuzz {

// The fuzzer's bytes as a race file. With a `shortReadSeed` other than 0 every
// read hands over only a part of what was asked (1 byte up to all of it, in a
// sequence the seed decides), as a pipe or a network file system may.
class MemorySource final : public ByteSource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size, std::uint32_t shortReadSeed = 0)
        : data_(data), size_(size), shortReads_(shortReadSeed != 0), state_(shortReadSeed) {}

    std::int64_t Size() override { return static_cast<std::int64_t>(size_); }

    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t count) override {
        if (offset < 0) {
            return -1;
        }
        const auto at = static_cast<std::size_t>(offset);
        if (at >= size_ || count == 0) {
            return 0;
        }
        std::size_t n = std::min(count, size_ - at);
        if (shortReads_) {
            state_ = state_ * 1664525u + 1013904223u;
            // Mostly tiny pieces, now and then a large one.
            const std::size_t limit = (state_ >> 28) < 12 ? 1 + (state_ >> 8) % 16 : 1 + (state_ >> 4) % 70000;
            n = std::min(n, limit);
        }
        std::memcpy(buffer, data_ + at, n);
        return static_cast<std::int64_t>(n);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool shortReads_;
    std::uint32_t state_;
};

}  // namespace kolvari::fuzz
