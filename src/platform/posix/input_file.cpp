#include "platform/input_file.h"

#include "platform/posix/open_failure_of.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kolvari {

std::optional<InputFile> InputFile::Open(const std::string& path, OpenFailure* failure) {
    OpenFailure ignored = OpenFailure::None;
    OpenFailure& why = failure != nullptr ? *failure : ignored;
    why = OpenFailure::None;
    if (path.empty() || path.find('\0') != std::string::npos) {
        why = OpenFailure::NoSuchFile;
        return std::nullopt;
    }
    // A device is not even opened: opening one may have effects of its own
    // (a serial line, a tape). The open file is asked again below, as the
    // path may have changed in between.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        why = OpenFailureOf(errno, Opening::File);
        return std::nullopt;
    }
    if (!S_ISREG(named.st_mode)) {
        why = S_ISDIR(named.st_mode) ? OpenFailure::IsAFolder : OpenFailure::NotARegularFile;
        return std::nullopt;
    }
    // O_NONBLOCK keeps a FIFO put in its place from blocking the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        why = OpenFailureOf(errno, Opening::File);
        return std::nullopt;
    }
    struct stat info {};
    // A read-only open of a folder succeeds here; only a regular file is a race file.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? OpenFailure::IsAFolder : OpenFailure::NotARegularFile;
        ::close(fd);
        return std::nullopt;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return InputFile(fd);
}

void InputFile::Close() noexcept {
    if (handle_ != kClosed) {
        ::close(static_cast<int>(handle_));
        handle_ = kClosed;
    }
}

std::int64_t InputFile::Size() {
    struct stat info {};
    if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &info) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t InputFile::ReadAt(std::int64_t offset, void* buffer, std::size_t count) {
    if (handle_ < 0 || offset < 0) {
        return -1;
    }
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = ::pread(static_cast<int>(handle_), out + done, count - done,
                              static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

std::optional<LocalDateTime> InputFile::LastModified() {
    struct stat info {};
    if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &info) != 0) {
        return std::nullopt;
    }
    std::time_t seconds = info.st_mtime;
    std::tm local {};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
    LocalDateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // The MS-DOS file time covers 1980 to 2107 in two-second steps.
    if (result.year >= 1980 && result.year <= 2107) {
        result.second -= result.second % 2;
    }
    return result;
}

}  // namespace kolvari
