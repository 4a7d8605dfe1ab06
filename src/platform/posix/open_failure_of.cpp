/*
 * Sorts errno values into OpenFailure causes with one switch that keeps no state; the code comes
 * in as an argument, so a caller can save errno before another call overwrites it.
 */
#include "platform/posix/open_failure_of.h"

#include <cerrno>

namespace kolvari {

OpenFailure OpenFailureOf(int error, Opening opening) {
    switch (error) {
    case ENOENT:
        return OpenFailure::NoSuchFile;
    case ENOTDIR:
        return opening == Opening::File ? OpenFailure::NoSuchFile : OpenFailure::NotARegularFile;
    case ENAMETOOLONG:
        return OpenFailure::PathTooLong;
    // EMFILE is the process's own limit, ENFILE the whole system's.
    case EMFILE:
    case ENFILE:
        return OpenFailure::TooManyOpenFiles;
    case EACCES:
    case EPERM:
        return OpenFailure::PermissionDenied;
    case EISDIR:
        return OpenFailure::IsAFolder;
    case ELOOP:
        return opening == Opening::File ? OpenFailure::SymbolicLinkLoop : OpenFailure::Other;
    default:
        return OpenFailure::Other;
    }
}

}  // namespace kolvari
