/*
 * Holds an exclusive advisory lock on a file for as long as a FileLock owns its descriptor. Take
 * opens or creates the file and locks it without waiting; moves hand the descriptor on, and the
 * last owner's Release closes it, which drops the lock. The file itself stays on disk.
 */
#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace kolvari {

std::optional<FileLock> FileLock::Take(const std::string& path, LockFailure* failure) {
    LockFailure ignored = LockFailure::None;
    LockFailure& why = failure != nullptr ? *failure : ignored;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        why = LockFailure::CannotCreate;
        return std::nullopt;
    }
    // flock belongs to the open file: the kernel drops it when the process ends.
    int status = 0;
    do {
        status = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status != 0) {
        // EWOULDBLOCK means that another open of the file holds the lock. errno is read before
        // close, which may change it.
        why = errno == EWOULDBLOCK ? LockFailure::HeldElsewhere : LockFailure::CannotCreate;
        ::close(fd);
        return std::nullopt;
    }
    why = LockFailure::None;
    return FileLock(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() noexcept {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

}  // namespace kolvari
