#include "platform/whole_file.h"

#include <optional>

#include "platform/output_file.h"

namespace kolvari {

std::string FileWriteOutcome::FailureLine() const {
    switch (status) {
    case FileWriteStatus::CannotCreate:
        return kCantCreateFile + path;
    case FileWriteStatus::CannotWrite:
        return kCantWriteFile + path;
    case FileWriteStatus::Written:
        break;
    }
    return std::string();
}

FileWriteOutcome WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::optional<OutputFile> file = OutputFile::Create(path);
    if (!file) {
        return {FileWriteStatus::CannotCreate, path};
    }
    const bool written = file->Write(bytes);
    if (!file->Close() || !written) {
        return {FileWriteStatus::CannotWrite, path};
    }
    return {FileWriteStatus::Written, path};
}

}  // namespace kolvari
