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
    Other,
};

}  // namespace kolvari
