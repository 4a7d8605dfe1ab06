/*
 * Identifies a file by its device and inode numbers, following symbolic links, so two paths to one
 * file give the same pair.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace kolvari {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace kolvari
