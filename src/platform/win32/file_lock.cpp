/*
 * Holds a lock by keeping a file open for as long as the object lives. Take opens or creates the
 * file and wraps its handle, moving passes the handle on, and the destructor closes it through
 * Release. The file itself stays on disk, so its mere existence does not mean that the lock is
 * held.
 */
#include "platform/file_lock.h"

#include <utility>

#include "platform/win32/windows_api.h"

namespace kolvari {

std::optional<FileLock> FileLock::Take(const std::string& path, LockFailure* failure) {
    LockFailure ignored = LockFailure::None;
    LockFailure& why = failure != nullptr ? *failure : ignored;
    // Not shared: a second opener is refused until this handle closes, which
    // the system does when the process ends however it ends.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = ::GetLastError() == ERROR_SHARING_VIOLATION ? LockFailure::HeldElsewhere : LockFailure::CannotCreate;
        return std::nullopt;
    }
    why = LockFailure::None;
    return FileLock(reinterpret_cast<std::intptr_t>(file));
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is let go first. Without the test above, assigning an object to
        // itself would lose its lock.
        Release();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() noexcept {
    if (handle_ != -1) {
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = -1;
    }
}

}  // namespace kolvari
