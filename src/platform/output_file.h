#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kolvari {

// Why an output file could not be created.
enum class CreateFailure : std::uint8_t {
    None,
    Other,
    // The file may be written, but its folder does not allow the temporary
    // file that the new content goes to first.
    FolderNotWritable,
    // The path names a folder.
    IsAFolder,
};

// What an existing symbolic link at the path stands for.
enum class LinkPolicy : std::uint8_t {
    // The file it names is replaced (a report the user pointed somewhere).
    WriteThrough,
    // The link itself is replaced by the new file: nothing is written where
    // it points (files in a folder that others may have planted links in).
    ReplaceLink,
};

// A report file created or replaced for writing.
//
// A regular file (or a name that does not exist yet) is never half-replaced:
// the bytes go to a temporary file beside it (others may read it meanwhile,
// but not write it), which takes the name only when every byte was written
// and the file closed cleanly; otherwise the temporary file is removed and an
// existing file keeps its old content. A replaced file keeps its mode; a
// hard link to the old file keeps the old content. An existing
// file that may not be written (read-only) is refused.
// Anything else (a FIFO, a terminal, a null device) is written directly,
// opened without waiting: a FIFO that nobody reads cannot be created.
class OutputFile {
public:
    // Empty when the file cannot be created (no such folder, access denied, a
    // folder, a read-only file, a FIFO without a reader); `failure`, when
    // given, then tells why.
    static std::optional<OutputFile> Create(const std::string& path, CreateFailure* failure = nullptr,
                                            LinkPolicy links = LinkPolicy::WriteThrough);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file neither closed nor finished is abandoned: a temporary file is
    // removed and the file at the path stays as it was.
    ~OutputFile();

    // Writes all bytes; false when any of them could not be written.
    bool Write(std::string_view bytes);

    // Closes the file and, for a replaced file, puts the new content in place.
    // False when a write failed before, or the closing or the replacing
    // failed: the file at the path then is as it was before Create. Closing a
    // closed file does nothing and succeeds.
    bool Close();

    bool IsOpen() const { return open_; }
    // Whether a write failed because the file would pass the size it may have
    // (a file size limit, a file system's largest file).
    bool FailedTooLarge() const { return tooLarge_; }

private:
    OutputFile(std::intptr_t handle, std::string temporaryPath, std::string finalPath);

    // Closes the handle and removes a temporary file, leaving the path alone.
    void Abandon() noexcept;

    std::intptr_t handle_ = 0;
    bool open_ = false;
    bool writeFailed_ = false;
    bool tooLarge_ = false;
    std::string temporaryPath_;  // empty when the path itself is written
    std::string finalPath_;      // what the temporary file replaces
    int remembered_ = -1;        // the temporary file's place among those an interrupt removes
};

}  // namespace kolvari
