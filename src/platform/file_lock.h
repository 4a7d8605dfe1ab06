#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolvari {

enum class LockFailure : std::uint8_t {
    None,
    HeldElsewhere,  // another process holds the lock
    CannotCreate,   // the lock file cannot be made
};

// A lock on a file that one process at a time holds. The system lets go of it
// when the process ends however it ends, so a killed process leaves nothing
// stuck; the lock file itself may stay.
class FileLock {
public:
    static std::optional<FileLock> Take(const std::string& path, LockFailure* failure = nullptr);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    void Release() noexcept;

    std::intptr_t handle_;
};

}  // namespace kolvari
