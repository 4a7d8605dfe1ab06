#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace kolvari::cli {

// Where the rows of a run over many race files go: standard output, or the
// file named by -o, created or replaced. Rows for the file are gathered into
// large blocks, so that a run over many small files makes few writes.
class BatchOutput {
public:
    explicit BatchOutput(std::ostream& standardOutput) : stream_(&standardOutput) {}
    // Empty when the file cannot be created; `failure` then tells why.
    static std::optional<BatchOutput> CreateFile(const std::string& path, CreateFailure* failure);

    // Writes all of `bytes`; false when any could not be written.
    bool Write(std::string_view bytes);
    // Flushes or closes; false when that failed.
    bool Finish();
    // Whether writing the file failed because it would pass the size it may have.
    bool FailedTooLarge() const { return file_ && file_->FailedTooLarge(); }

private:
    explicit BatchOutput(OutputFile file) : file_(std::move(file)) {}

    std::ostream* stream_ = nullptr;
    bool WriteBlock();

    std::optional<OutputFile> file_;
    std::string block_;  // rows for the file not written yet
};

}  // namespace kolvari::cli
