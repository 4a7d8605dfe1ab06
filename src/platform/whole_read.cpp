/*
 * Reads a file into memory and reports it as read only if its stamp was the same before and after.
 * The stamps are taken by path around the opening, reading and closing of the file. A mismatch
 * gives Changing and no bytes, so the caller never gets a mixture of two states.
 */
#include "platform/whole_read.h"

#include "platform/input_file.h"

namespace kolvari {

WholeRead ReadWholeFile(const std::string& path) {
    WholeRead result;
    const std::optional<FileStamp> before = StampOf(path);
    std::optional<InputFile> file = InputFile::Open(path, &result.failure);
    if (!file) {
        switch (result.failure) {
        case OpenFailure::NoSuchFile:
            result.status = WholeReadStatus::Missing;
            break;
        // A sharing violation reads as a refusal too; both may pass.
        case OpenFailure::PermissionDenied:
        case OpenFailure::TooManyOpenFiles:
            result.status = WholeReadStatus::Busy;
            break;
        default:
            result.status = WholeReadStatus::Failed;
            break;
        }
        return result;
    }
    const std::int64_t size = file->Size();
    // No first stamp although the file opened: it may have appeared in between.
    if (size < 0 || !before) {
        result.status = WholeReadStatus::Changing;
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(size));
    // One byte more than the size: a file that grew meanwhile shows it.
    char extra = 0;
    // With a size of 5, this must return 5 and the one-byte read at offset 5 must return 0.
    const std::int64_t got = size == 0 ? 0 : file->ReadAt(0, result.bytes.data(), result.bytes.size());
    const std::int64_t beyond = file->ReadAt(size, &extra, 1);
    result.modified = file->LastModified();
    file.reset();
    const std::optional<FileStamp> after = StampOf(path);
    if (got < 0 || beyond < 0) {
        result.status = WholeReadStatus::Failed;
        result.bytes.clear();
        return result;
    }
    // The stamps also catch a rewrite of the same length, which the byte counts cannot show.
    if (got != size || beyond != 0 || !after || *after != *before || after->size != size) {
        result.status = WholeReadStatus::Changing;
        result.bytes.clear();
        return result;
    }
    result.stamp = *after;
    result.status = WholeReadStatus::Read;
    return result;
}

}  // namespace kolvari
