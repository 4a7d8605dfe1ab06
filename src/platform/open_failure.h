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

}  // namespace kolvari
