#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace kolvari {

// Followed by a path: the file could not be created.
inline constexpr const char* kCantCreateFile = "Can't create file ";
// Followed by a path: a write to the file or its closing failed; a file that
// was there keeps its old content.
inline constexpr const char* kCantWriteFile = "Can't write file ";

enum class FileWriteStatus : std::uint8_t {
    Written,
    CannotCreate,  // no such folder, access denied, a folder, a read-only file...
    CannotWrite,   // a write or the closing failed
};

// How writing a whole file ended, as a value that makes its own failure line.
struct FileWriteOutcome {
    FileWriteStatus status = FileWriteStatus::Written;
    std::string path;
    CreateFailure createFailure = CreateFailure::Other;  // why, for CannotCreate
    bool tooLarge = false;                                // why, for CannotWrite

    bool Written() const { return status == FileWriteStatus::Written; }
    // "Can't create file PATH" (with the cause when the folder refused the
    // temporary file or PATH is a folder) or "Can't write file PATH" (with
    // "file too large" when that was why); empty when written.
    std::string FailureLine() const;
    bool operator==(const FileWriteOutcome&) const = default;
};

// Creates or replaces the file at `path` with `bytes`, whole or not at all
// (see OutputFile).
FileWriteOutcome WriteWholeFile(const std::string& path, std::string_view bytes,
                                LinkPolicy links = LinkPolicy::WriteThrough);

}  // namespace kolvari
