#include "analysis/block_reader.h"

#include <algorithm>
#include <limits>

namespace kolvari {

BlockReader::BlockReader(ByteSource& source, std::size_t blockSize)
    : source_(source), buffer_(std::max<std::size_t>(blockSize, 64)) {}

const unsigned char* BlockReader::Refill(std::int64_t offset, std::size_t count) {
    bufferStart_ = offset;
    bufferLength_ = 0;
    if (offset < 0 || count > buffer_.size()) {
        return nullptr;
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    const std::int64_t size = std::min(source_.Size(), kLimit);
    const std::int64_t want = std::min<std::int64_t>(static_cast<std::int64_t>(buffer_.size()),
                                                     size - offset);
    if (want < static_cast<std::int64_t>(count)) {
        return nullptr;
    }
    const std::int64_t got = source_.ReadAt(offset, buffer_.data(), static_cast<std::size_t>(want));
    if (got < static_cast<std::int64_t>(count)) {
        return nullptr;
    }
    bufferLength_ = got;
    return buffer_.data();
}

}  // namespace kolvari
