/*
 * Passes output text either straight to a stream or, for a file, through a block in memory that is
 * written once it is large enough. Finish must be called last, as it writes the rows still held.
 */
#include "cli/batch_output.h"

namespace kolvari::cli {
namespace {

// Rows gathered before a write: about sixteen pages of a table.
constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

std::optional<BatchOutput> BatchOutput::CreateFile(const std::string& path, CreateFailure* failure) {
    std::optional<OutputFile> file = OutputFile::Create(path, failure);
    if (!file) {
        return std::nullopt;
    }
    return BatchOutput(std::move(*file));
}

bool BatchOutput::Write(std::string_view bytes) {
    if (file_) {
        // Only with an empty block, or these bytes would overtake rows still waiting.
        if (block_.empty() && bytes.size() >= kBlockBytes) {
            return file_->Write(bytes);  // a block already (a whole page)
        }
        block_.append(bytes);
        return block_.size() < kBlockBytes || WriteBlock();
    }
    stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(*stream_);
}

bool BatchOutput::Finish() {
    if (file_) {
        const bool written = WriteBlock();
        // Close comes first in the condition so that the file is closed even after a failed write.
        return file_->Close() && written;
    }
    stream_->flush();
    return static_cast<bool>(*stream_);
}

bool BatchOutput::WriteBlock() {
    const bool written = block_.empty() || file_->Write(block_);
    // Cleared after a failure too, so a later call does not report it again: callers must keep the
    // first false.
    block_.clear();
    return written;
}

}  // namespace kolvari::cli
