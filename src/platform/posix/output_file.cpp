#include "platform/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <initializer_list>
#include <utility>

#include "platform/interrupt_cleanup.h"
#include "platform/posix/interrupts_held.h"
#include "platform/unique_suffix.h"
#include "text/path_name.h"

namespace kolvari {
namespace {

constexpr int kOpenFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;

// Opens something that is not a regular file for writing. O_NONBLOCK makes a
// FIFO without a reader fail at once (ENXIO) instead of waiting for one; the
// writes themselves then block as usual.
int OpenDirectly(const std::string& path, int extraFlags) {
    const int fd = ::open(path.c_str(), kOpenFlags | O_NONBLOCK | extraFlags, 0666);
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) {
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        }
    }
    return fd;
}

// An existing regular file may be replaced when it may be written: the
// kernel's answer (permissions, read-only mounts) and, for a user whom
// permissions do not stop, a file that no one may write counts as read-only.
bool MayBeWritten(const std::string& path, const struct stat& info) {
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return false;
    }
    const int fd = ::open(path.c_str(), kOpenFlags | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}


std::string TemporarySuffix() {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return UniqueSuffix(static_cast<unsigned long long>(now.tv_nsec), static_cast<unsigned long long>(::getpid()));
}

}  // namespace

std::optional<OutputFile> OutputFile::Create(const std::string& path, CreateFailure* failure, LinkPolicy links) {
    CreateFailure ignored = CreateFailure::None;
    CreateFailure& why = failure != nullptr ? *failure : ignored;
    why = CreateFailure::Other;
    if (path.empty() || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::string finalPath = path;
    struct stat existing {};
    struct stat named {};
    // A link to be replaced is as a name not taken yet: the new file goes in
    // its place, and the file it names (if any) is neither opened nor changed.
    const bool linkReplaced =
        links == LinkPolicy::ReplaceLink && ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
    const bool exists = !linkReplaced && ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        why = CreateFailure::IsAFolder;
        return std::nullopt;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        const int fd = OpenDirectly(path, 0);
        if (fd < 0) {
            return std::nullopt;
        }
        why = CreateFailure::None;
        return OutputFile(fd, "", "");
    }
    if (linkReplaced) {
        // Straight to the temporary file below.
    } else if (exists) {
        if (!MayBeWritten(path, existing)) {
            return std::nullopt;
        }
        // Through a symbolic link the file it names is replaced, not the link.
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            char resolved[PATH_MAX];
            if (::realpath(path.c_str(), resolved) == nullptr) {
                return std::nullopt;
            }
            finalPath = resolved;
        }
    } else {
        if (errno != ENOENT) {
            return std::nullopt;
        }
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0) {
            // A link to nothing yet: the file is made where it points.
            const int fd = OpenDirectly(path, O_CREAT | O_TRUNC);
            if (fd < 0) {
                return std::nullopt;
            }
            why = CreateFailure::None;
            return OutputFile(fd, "", "");
        }
    }

    // Beside the file, so that the rename stays on one file system. A new
    // file gets 0666 less the umask; a replaced one keeps owner and mode.
    const std::string folder(FolderOf(finalPath));
    const InterruptsHeld held;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporaryPath = folder + ".kolvari-" + TemporarySuffix() + ".tmp";
        const int fd = ::open(temporaryPath.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
                why = CreateFailure::FolderNotWritable;
            }
            return std::nullopt;
        }
        why = CreateFailure::None;
        if (exists) {
            if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
                // Not permitted for someone else's file: the new one is ours.
            }
            ::fchmod(fd, existing.st_mode & 0777);
        }
        return OutputFile(fd, std::move(temporaryPath), std::move(finalPath));
    }
    return std::nullopt;
}

bool OutputFile::Write(std::string_view bytes) {
    if (!open_) {
        return false;
    }
    while (!bytes.empty()) {
        ssize_t written = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            tooLarge_ = errno == EFBIG;
            writeFailed_ = true;
            return false;
        }
        if (written == 0) {
            writeFailed_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::Close() {
    if (!open_) {
        return true;
    }
    open_ = false;
    const int fd = static_cast<int>(handle_);
    bool ok = !writeFailed_;
    if (!temporaryPath_.empty()) {
        // A full disk may only show when the data reaches it.
        ok = ::fsync(fd) == 0 && ok;
    }
    ok = ::close(fd) == 0 && ok;
    if (!temporaryPath_.empty()) {
        if (!ok || ::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
            ::unlink(temporaryPath_.c_str());
            ok = false;
        }
        ForgetTemporaryFile(std::exchange(remembered_, -1));
        temporaryPath_.clear();
    }
    return ok;
}

void OutputFile::Abandon() noexcept {
    if (open_) {
        open_ = false;
        ::close(static_cast<int>(handle_));
    }
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        ForgetTemporaryFile(std::exchange(remembered_, -1));
        temporaryPath_.clear();
    }
}

}  // namespace kolvari
