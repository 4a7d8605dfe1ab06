#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolvari {

// Which file a path names, whatever the path's spelling: "./f" and "f", or a
// hard link, name the same file (the same device or volume, the same file
// number there).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity&) const = default;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file at `path` (links followed); empty when there is
// none or it cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace kolvari
