// Moving and destroying the file objects, the same on every system: a moved-
// from object no longer owns its handle, and the owner closes it at the end
// (a report file not closed by then is abandoned, never put in place).
#include <utility>

#include "platform/input_file.h"
#include "platform/interrupt_cleanup.h"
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

OutputFile::OutputFile(std::intptr_t handle, std::string temporaryPath, std::string finalPath)
    : handle_(handle), open_(true), temporaryPath_(std::move(temporaryPath)), finalPath_(std::move(finalPath)),
      remembered_(temporaryPath_.empty() ? -1 : RememberTemporaryFile(temporaryPath_)) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : handle_(other.handle_), open_(std::exchange(other.open_, false)),
      writeFailed_(other.writeFailed_), tooLarge_(other.tooLarge_), temporaryPath_(std::move(other.temporaryPath_)),
      finalPath_(std::move(other.finalPath_)), remembered_(std::exchange(other.remembered_, -1)) {
    other.temporaryPath_.clear();
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        Abandon();
        handle_ = other.handle_;
        open_ = std::exchange(other.open_, false);
        writeFailed_ = other.writeFailed_;
        tooLarge_ = other.tooLarge_;
        temporaryPath_ = std::move(other.temporaryPath_);
        other.temporaryPath_.clear();
        finalPath_ = std::move(other.finalPath_);
        remembered_ = std::exchange(other.remembered_, -1);
    }
    return *this;
}

OutputFile::~OutputFile() { Abandon(); }

}  // namespace kolvari
