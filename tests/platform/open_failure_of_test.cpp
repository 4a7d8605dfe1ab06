#ifdef _WIN32
#include "platform/win32/open_failure_of.h"
#else
#include "platform/posix/open_failure_of.h"

#include <cerrno>
#endif

#include <gtest/gtest.h>

namespace kolvari {
namespace {

struct FailureCase {
    unsigned long error;
    OpenFailure file;    // what opening a file makes of it
    OpenFailure folder;  // what listing a folder makes of it
};

#ifdef _WIN32
constexpr FailureCase kCases[] = {
    {ERROR_FILE_NOT_FOUND, OpenFailure::NoSuchFile, OpenFailure::NoSuchFile},
    {ERROR_PATH_NOT_FOUND, OpenFailure::NoSuchFile, OpenFailure::NoSuchFile},
    {ERROR_FILENAME_EXCED_RANGE, OpenFailure::PathTooLong, OpenFailure::PathTooLong},
    {ERROR_TOO_MANY_OPEN_FILES, OpenFailure::TooManyOpenFiles, OpenFailure::TooManyOpenFiles},
    {ERROR_ACCESS_DENIED, OpenFailure::PermissionDenied, OpenFailure::PermissionDenied},
    // The game holds its file open: a file is refused, a folder is not shared.
    {ERROR_SHARING_VIOLATION, OpenFailure::PermissionDenied, OpenFailure::Other},
    {ERROR_LOCK_VIOLATION, OpenFailure::PermissionDenied, OpenFailure::Other},
    {ERROR_DIRECTORY, OpenFailure::Other, OpenFailure::NotARegularFile},
    {ERROR_GEN_FAILURE, OpenFailure::Other, OpenFailure::Other},
};
#else
constexpr FailureCase kCases[] = {
    {ENOENT, OpenFailure::NoSuchFile, OpenFailure::NoSuchFile},
    // A file below a file is not there; a file listed as a folder is none.
    {ENOTDIR, OpenFailure::NoSuchFile, OpenFailure::NotARegularFile},
    {ENAMETOOLONG, OpenFailure::PathTooLong, OpenFailure::PathTooLong},
    {EMFILE, OpenFailure::TooManyOpenFiles, OpenFailure::TooManyOpenFiles},
    {ENFILE, OpenFailure::TooManyOpenFiles, OpenFailure::TooManyOpenFiles},
    {EACCES, OpenFailure::PermissionDenied, OpenFailure::PermissionDenied},
    {EPERM, OpenFailure::PermissionDenied, OpenFailure::PermissionDenied},
    {EISDIR, OpenFailure::IsAFolder, OpenFailure::IsAFolder},
    {ELOOP, OpenFailure::SymbolicLinkLoop, OpenFailure::Other},
    {EIO, OpenFailure::Other, OpenFailure::Other},
};
#endif

TEST(OpenFailureOf, NamesTheSystemsErrorForAFileAndForAFolder) {
    for (const FailureCase& c : kCases) {
        SCOPED_TRACE(c.error);
#ifdef _WIN32
        const DWORD error = c.error;
#else
        const int error = static_cast<int>(c.error);
#endif
        EXPECT_EQ(OpenFailureOf(error, Opening::File), c.file);
        EXPECT_EQ(OpenFailureOf(error, Opening::Folder), c.folder);
    }
}

}  // namespace
}  // namespace kolvari
