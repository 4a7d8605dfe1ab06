#include "analysis/block_reader.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kolvari {
namespace {

// The block a finished reader left to the next one on the same thread. A
// reader takes it out while it reads, so two readers alive at once on one
// thread never share it.
struct SpareBlock {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t capacity = 0;
};

thread_local SpareBlock spareBlock;

}  // namespace

BlockReader::BlockReader(ByteSource& source, std::size_t blockSize)
    : source_(source), capacity_(std::max<std::size_t>(blockSize, 64)) {
    if (spareBlock.bytes && spareBlock.capacity >= capacity_) {
        capacity_ = spareBlock.capacity;
        buffer_ = std::move(spareBlock.bytes);
        spareBlock.capacity = 0;
    } else {
        // Not cleared: only bytes a read has filled are ever handed out.
        buffer_.reset(new unsigned char[capacity_]);
    }
}

BlockReader::~BlockReader() {
    if (!spareBlock.bytes || spareBlock.capacity < capacity_) {
        spareBlock.bytes = std::move(buffer_);
        spareBlock.capacity = capacity_;
    }
}

const unsigned char* BlockReader::Refill(std::int64_t offset, std::size_t count) {
    bufferStart_ = offset;
    bufferLength_ = 0;
    if (offset < 0 || count > capacity_) {
        return nullptr;
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    const std::int64_t want = std::min<std::int64_t>(static_cast<std::int64_t>(capacity_), kLimit - offset);
    if (want < static_cast<std::int64_t>(count)) {
        return nullptr;
    }
    // The block is read up to the source's end as it is now, without asking
    // for its size first (a system call per block). A source may hand over
    // fewer bytes than asked; only an end or an error ends the block.
    std::int64_t got = 0;
    while (got < want) {
        const std::int64_t part =
            source_.ReadAt(offset + got, buffer_.get() + got, static_cast<std::size_t>(want - got));
        if (part <= 0) {
            break;
        }
        got += std::min(part, want - got);
    }
    if (got < static_cast<std::int64_t>(count)) {
        return nullptr;
    }
    bufferLength_ = got;
    return buffer_.get();
}

}  // namespace kolvari
