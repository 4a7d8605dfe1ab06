/*
 * Writes a file through OutputFile by creating, writing and closing it, and returns how that ended
 * as a value. The outcome carries the path and the cause, so FailureLine can build its message
 * later without asking the system again.
 */
#include "platform/whole_file.h"

#include <optional>

#include "platform/output_file.h"

namespace kolvari {

std::string FileWriteOutcome::FailureLine() const {
    switch (status) {
    case FileWriteStatus::CannotCreate:
        if (createFailure == CreateFailure::FolderNotWritable) {
            // The file is never written in place: a failed write would lose its old content.
            return kCantCreateFile + path +
                   " (its folder is not writable, and the new content goes to a temporary file there first)";
        }
        if (createFailure == CreateFailure::IsAFolder) {
            return kCantCreateFile + path + " (is a folder)";
        }
        // A read-only file, for one, ends here: its cause is Other, which adds no explanation.
        return kCantCreateFile + path;
    case FileWriteStatus::CannotWrite:
        return kCantWriteFile + path + (tooLarge ? " (file too large)" : "");
    case FileWriteStatus::Written:
        break;
    }
    return std::string();
}

FileWriteOutcome WriteWholeFile(const std::string& path, std::string_view bytes, LinkPolicy links) {
    CreateFailure failure = CreateFailure::None;
    std::optional<OutputFile> file = OutputFile::Create(path, &failure, links);
    if (!file) {
        return {FileWriteStatus::CannotCreate, path, failure};
    }
    const bool written = file->Write(bytes);
    const bool tooLarge = file->FailedTooLarge();
    // Close stands first so that it runs after a failed write too; with the operands swapped, the
    // short circuit would skip it.
    if (!file->Close() || !written) {
        return {FileWriteStatus::CannotWrite, path, CreateFailure::Other, tooLarge};
    }
    return {FileWriteStatus::Written, path};
}

}  // namespace kolvari
