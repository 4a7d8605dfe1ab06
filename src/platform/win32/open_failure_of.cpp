/*
 * Maps a Windows error code to the program's own reason for a failed open, with `opening` deciding
 * the codes that mean different things for files and folders.
 */
#include "platform/win32/open_failure_of.h"

namespace kolvari {

OpenFailure OpenFailureOf(DWORD error, Opening opening) {
    const bool file = opening == Opening::File;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    // A malformed name or an unreachable server is reported like a missing file.
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return OpenFailure::NoSuchFile;
    case ERROR_FILENAME_EXCED_RANGE:
        return OpenFailure::PathTooLong;
    case ERROR_TOO_MANY_OPEN_FILES:
        return OpenFailure::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
        return OpenFailure::PermissionDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return file ? OpenFailure::PermissionDenied : OpenFailure::Other;
    case ERROR_DIRECTORY:
        return file ? OpenFailure::Other : OpenFailure::NotARegularFile;
    default:
        return OpenFailure::Other;
    }
}

}  // namespace kolvari
