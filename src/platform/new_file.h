#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kolvari {

enum class NewFileStatus : std::uint8_t {
    Written,
    NameTaken,  // a file of that name is there already: it was left alone
    Failed,     // a full disk, no permission...: nothing was left behind
};

// Writes `bytes` to a file that does not exist yet at `path`, whole or not at
// all: into a temporary file beside it, flushed to the disk, given the
// modification time `modified` (nanoseconds since 1970 UTC), and then given
// its name, never over another file.
NewFileStatus WriteNewFile(const std::string& path, std::string_view bytes, std::int64_t modified);

// Appends `bytes` to the file at `path`, made when missing; false when not
// every byte was written.
bool AppendToFile(const std::string& path, std::string_view bytes);

// Makes the folder `path` and any missing folder above it; true when it is
// there afterwards.
bool MakeFolders(const std::string& path);

// Removes the file at `path`; true when it is gone afterwards.
bool RemoveFile(const std::string& path);

}  // namespace kolvari
