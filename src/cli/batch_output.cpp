/*
 * Passes bytes to the file if one was opened, otherwise to the stream given at construction.
 * Finish belongs after the last Write, because buffered output may fail only when it is flushed.
 */
#include "cli/batch_output.h"

namespace kolvari::cli {

std::optional<BatchOutput> BatchOutput::CreateFile(const std::string& path, CreateFailure* failure) {
    std::optional<OutputFile> file = OutputFile::Create(path, failure);
    if (!file) {
        return std::nullopt;
    }
    return BatchOutput(std::move(*file));
}

bool BatchOutput::Write(std::string_view bytes) {
    if (file_) {
        return file_->Write(bytes);
    }
    stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(*stream_);
}

bool BatchOutput::Finish() {
    if (file_) {
        return file_->Close();
    }
    stream_->flush();
    return static_cast<bool>(*stream_);
}

}  // namespace kolvari::cli
