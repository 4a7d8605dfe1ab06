/*
 * Creates files whole or not at all, appends to them, makes folders and removes files.
 * WriteNewFile fills a temporary file beside the target, flushes and dates it, and only then links
 * it to its final name; the temporary name is registered with the interrupt cleanup from its
 * creation until it is unlinked. WriteAll does the writing for both new and appended files.
 */
#include "platform/new_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/interrupt_cleanup.h"
#include "platform/posix/interrupts_held.h"
#include "text/path_name.h"

namespace kolvari {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of nothing counts as a failure, as retrying it could loop forever.
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

NewFileStatus WriteNewFile(const std::string& path, std::string_view bytes, std::int64_t modified) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return NewFileStatus::Failed;
    }
    // Spares the writing when the name is plainly taken. The link below decides, as a file may
    // appear in the meantime.
    if (::access(path.c_str(), F_OK) == 0) {
        return NewFileStatus::NameTaken;
    }
    const std::string temporaryPath = std::string(FolderOf(path)) + ".kolvari-keep-" + std::to_string(::getpid()) + ".tmp";
    int remembered = -1;
    int fd = -1;
    {
        // Interrupts are held only until the path is remembered, so a long write can still be
        // interrupted. The early return lets them through again too.
        const InterruptsHeld held;
        ::unlink(temporaryPath.c_str());  // one left by a process of that id that was killed
        fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0) {
            return NewFileStatus::Failed;
        }
        // This may be -1 when the table is full; the file is written all the same, and forgetting
        // -1 does nothing.
        remembered = RememberTemporaryFile(temporaryPath);
    }
    bool ok = WriteAll(fd, bytes);
    // A full disk may only show when the data reaches it.
    ok = ok && ::fsync(fd) == 0;
    // The access time is left alone. 1,500,000,000 splits into 1 s and 500,000,000 ns. The time is
    // set after the last write, which would change it again.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(modified / 1'000'000'000),
                                                  static_cast<long>(modified % 1'000'000'000)}};
    ok = ok && ::futimens(fd, times) == 0;
    // close stands first so that it runs even after a failure.
    ok = ::close(fd) == 0 && ok;
    NewFileStatus status = NewFileStatus::Failed;
    if (ok) {
        // A hard link takes the name only where none is: never over another file.
        if (::link(temporaryPath.c_str(), path.c_str()) == 0) {
            status = NewFileStatus::Written;
        } else if (errno == EEXIST) {
            status = NewFileStatus::NameTaken;
        } else if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EXDEV) {
            // A file system without hard links: the name is checked just before.
            if (::access(path.c_str(), F_OK) == 0) {
                status = NewFileStatus::NameTaken;
            } else if (::rename(temporaryPath.c_str(), path.c_str()) == 0) {
                status = NewFileStatus::Written;
            }
        }
    }
    ::unlink(temporaryPath.c_str());
    // Forgotten only after the unlink: the other way round, an interrupt in between would leave
    // the file behind.
    ForgetTemporaryFile(remembered);
    return status;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        return false;
    }
    const bool ok = WriteAll(fd, bytes);
    return ::close(fd) == 0 && ok;
}

// Works upwards until a folder exists, then makes the missing ones on the way back. For "a/b/c"
// with only "a" there, it makes "a/b" and then "a/b/c".
bool MakeFolders(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    std::string parent(FolderOf(path));
    // The size check keeps the root "/" from becoming empty.
    while (parent.size() > 1 && parent.back() == '/') {
        parent.pop_back();
    }
    // A path that is its own parent ends the recursion.
    if (!parent.empty() && parent != path && !MakeFolders(parent)) {
        return false;
    }
    // EEXIST is accepted because another process may have made the folder since the stat.
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

// A file that was not there counts as removed.
bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace kolvari
