// Moving and destroying the file objects, the same on every system: a moved-
// from object no longer owns its handle, and the owner closes it at the end
// (a report file not closed by then is abandoned, never put in place).
#include <utility>

#include "platform/input_file.h"
#include "platform/output_file.h"

namespace kolvari {

InputFile::InputFile(InputFile&& other) noexcept : handle_(std::exchange(other.handle_, kClosed)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kClosed);
    }
    return *this;
}

InputFile::~InputFile() { Close(); }

OutputFile::OutputFile(OutputFile&& other) noexcept
    : handle_(other.handle_), open_(std::exchange(other.open_, false)),
      writeFailed_(other.writeFailed_), temporaryPath_(std::move(other.temporaryPath_)),
      finalPath_(std::move(other.finalPath_)) {
    other.temporaryPath_.clear();
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        Abandon();
        handle_ = other.handle_;
        open_ = std::exchange(other.open_, false);
        writeFailed_ = other.writeFailed_;
        temporaryPath_ = std::move(other.temporaryPath_);
        other.temporaryPath_.clear();
        finalPath_ = std::move(other.finalPath_);
    }
    return *this;
}

OutputFile::~OutputFile() { Abandon(); }

}  // namespace kolvari
