/*
 * Puts files and folders on disk so that a new file takes its final name only once it is complete.
 * Its bytes go to a temporary file in the same folder, which is flushed, dated and closed before
 * the move to that name. Meanwhile the temporary path is remembered, so that an interrupt can
 * delete it. Appending goes straight to the target through the same write loop.
 */
#include "platform/new_file.h"

#include "platform/interrupt_cleanup.h"
#include "platform/win32/windows_api.h"
#include "text/path_name.h"

namespace kolvari {
namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so one call asks for at most 1 GiB: 2.5 GiB takes at
        // least three calls.
        const DWORD ask = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), ask, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

NewFileStatus WriteNewFile(const std::string& path, std::string_view bytes, std::int64_t modified) {
    if (path.empty()) {
        return NewFileStatus::Failed;
    }
    // Answers early, before anything is written; a name taken after this check is still caught by
    // the move below.
    if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return NewFileStatus::NameTaken;
    }
    const std::string temporaryPath =
        std::string(FolderOf(path)) + ".kolvari-keep-" + std::to_string(::GetCurrentProcessId()) + ".tmp";
    ::DeleteFileA(temporaryPath.c_str());
    // Shared for deleting: an interrupt removes it while it is still open.
    HANDLE file = ::CreateFileA(temporaryPath.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return NewFileStatus::Failed;
    }
    const int remembered = RememberTemporaryFile(temporaryPath);
    constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
    // `modified` counts nanoseconds from 1970, a FILETIME 100 ns ticks from 1601: 1000000000 (one
    // second) becomes 10000000 + 116444736000000000 ticks.
    const auto ticks = static_cast<std::uint64_t>(modified / 100 + kTicksFrom1601To1970);
    FILETIME written {static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
    bool ok = WriteAll(file, bytes);
    ok = ok && ::FlushFileBuffers(file);
    // Set after the last write, which would otherwise put the current time in its place.
    ok = ok && ::SetFileTime(file, nullptr, nullptr, &written);
    // CloseHandle stands first so that the handle is closed even when an earlier step failed.
    ok = ::CloseHandle(file) && ok;
    NewFileStatus status = NewFileStatus::Failed;
    if (ok) {
        // Without MOVEFILE_REPLACE_EXISTING the move never goes over another file.
        if (::MoveFileExA(temporaryPath.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
            status = NewFileStatus::Written;
        } else {
            const DWORD error = ::GetLastError();
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
                status = NewFileStatus::NameTaken;
            }
        }
    }
    ::DeleteFileA(temporaryPath.c_str());
    ForgetTemporaryFile(remembered);
    return status;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
    // With FILE_APPEND_DATA alone each write lands at the end of the file; OPEN_ALWAYS creates a
    // missing one.
    HANDLE file = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool ok = WriteAll(file, bytes);
    return ::CloseHandle(file) && ok;
}

bool MakeFolders(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    // Works upwards until a folder exists, then creates on the way back: with only "out" there,
    // "out/a/b" makes "out/a" first.
    std::string parent(FolderOf(path));
    while (!parent.empty() && (parent.back() == '/' || parent.back() == '\\')) {
        parent.pop_back();
    }
    // "C:" and "\\server\share" are there or not: nothing to make above them.
    if (!parent.empty() && parent != path && parent.back() != ':' && !MakeFolders(parent)) {
        return false;
    }
    // A folder that another process made since the check above counts as made.
    return ::CreateDirectoryA(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

bool RemoveFile(const std::string& path) {
    // A file already gone counts as removed, but a missing parent folder (ERROR_PATH_NOT_FOUND)
    // gives false.
    return ::DeleteFileA(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace kolvari
