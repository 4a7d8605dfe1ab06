/*
 * Tells whether a path names the very file that standard output is redirected to, by comparing
 * file identities instead of names. Whatever cannot be opened or queried counts as a different
 * file.
 */
#include "platform/standard_output.h"

#include "platform/win32/windows_api.h"

namespace kolvari {

bool StandardOutputIsFile(const std::string& path) {
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // A process may have no standard output at all, and a console or pipe is no disk file.
    if (output == nullptr || output == INVALID_HANDLE_VALUE || ::GetFileType(output) != FILE_TYPE_DISK) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION outputInfo {};
    if (!::GetFileInformationByHandle(output, &outputInfo)) {
        return false;
    }
    // No access asked: only the file's identity is read.
    HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION fileInfo {};
    const bool known = ::GetFileInformationByHandle(file, &fileInfo) != 0;
    ::CloseHandle(file);
    // Volume serial number and file index together identify a file, so another spelling of the
    // path or a hard link still matches.
    return known && outputInfo.dwVolumeSerialNumber == fileInfo.dwVolumeSerialNumber &&
           outputInfo.nFileIndexHigh == fileInfo.nFileIndexHigh &&
           outputInfo.nFileIndexLow == fileInfo.nFileIndexLow;
}

}  // namespace kolvari
