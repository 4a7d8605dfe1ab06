#pragma once

#include <cstdint>

namespace kolvari {

// Why a file could not be opened for reading.
enum class OpenFailure : std::uint8_t {
    None,
    NoSuchFile,
    PermissionDenied,
    IsAFolder,
    NotARegularFile,  // a device, a FIFO, a socket
    SymbolicLinkLoop,
    TooManyOpenFiles,  // the process's (or the system's) limit of open files
    PathTooLong,
    Other,
};

// What was being opened when the system refused: some of its error codes
// read differently for a file and for a folder (see each system's
// OpenFailureOf).
enum class Opening : std::uint8_t { File, Folder };

}  // namespace kolvari
