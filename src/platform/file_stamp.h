#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolvari {

// What a look at a file without opening it tells: enough to see that it
// changed, and the modification time a kept copy takes over.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since 1970-01-01 00:00 UTC

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at `path` (links followed); empty when there
// is none or it cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace kolvari
