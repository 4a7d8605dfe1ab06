/*
 * Takes a regular file's size and modification time as its stamp, the time in nanoseconds: 2 s and
 * 5 ns become 2,000,000,005.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace kolvari {

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return FileStamp {static_cast<std::int64_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace kolvari
