#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace kolvari::cli {

// Where the rows of a run over many race files go: standard output, or the
// file named by -o, created or replaced.
class BatchOutput {
public:
    explicit BatchOutput(std::ostream& standardOutput) : stream_(&standardOutput) {}
    // Empty when the file cannot be created; `failure` then tells why.
    static std::optional<BatchOutput> CreateFile(const std::string& path, CreateFailure* failure);

    // Writes all of `bytes`; false when any could not be written.
    bool Write(std::string_view bytes);
    // Flushes or closes; false when that failed.
    bool Finish();

private:
    explicit BatchOutput(OutputFile file) : file_(std::move(file)) {}

    std::ostream* stream_ = nullptr;
    std::optional<OutputFile> file_;
};

}  // namespace kolvari::cli
