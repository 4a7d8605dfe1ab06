#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/byte_source.h"

namespace kolvari {

// Serves small reads from large blocks. When a read reaches past the data
// held, a new block is read from the requested offset up to the source's end
// as it is then, so a file that is still growing is read to its current end.
// Offsets and sizes are signed 32-bit in the race format: nothing at or
// beyond 2 GiB is read.
//
// The block's memory is kept by the thread after a reader ends and handed to
// the next reader on that thread, so loading many files one after the other
// neither allocates nor clears a block each time; readers on different
// threads never share one.
class BlockReader {
public:
    static constexpr std::size_t kDefaultBlockSize = 256 * 1024;

    explicit BlockReader(ByteSource& source, std::size_t blockSize = kDefaultBlockSize);
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;
    ~BlockReader();

    // The `count` bytes at `offset`, or nullptr when they do not lie wholly
    // inside the source (its end, or a read error). Valid until the next call.
    const unsigned char* Bytes(std::int64_t offset, std::size_t count) {
        if (offset >= bufferStart_ &&
            offset + static_cast<std::int64_t>(count) <= bufferStart_ + bufferLength_) {
            return buffer_.get() + (offset - bufferStart_);
        }
        return Refill(offset, count);
    }

    // How many bytes from `offset` on are held now; valid right after Bytes
    // gave `offset`.
    std::int64_t HeldFrom(std::int64_t offset) const { return bufferStart_ + bufferLength_ - offset; }

private:
    const unsigned char* Refill(std::int64_t offset, std::size_t count);

    ByteSource& source_;
    std::size_t capacity_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::int64_t bufferStart_ = 0;
    std::int64_t bufferLength_ = 0;
};

}  // namespace kolvari
