#include "platform/input_file.h"

#include "platform/win32/open_failure_of.h"
#include "platform/win32/windows_api.h"

#include <utility>

namespace kolvari {
namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::optional<InputFile> InputFile::Open(const std::string& path, OpenFailure* failure) {
    OpenFailure ignored = OpenFailure::None;
    OpenFailure& why = failure != nullptr ? *failure : ignored;
    why = OpenFailure::None;
    if (path.empty() || path.find('\0') != std::string::npos) {
        why = OpenFailure::NoSuchFile;
        return std::nullopt;
    }
    // Read access only: the game may be writing the file, and a write-protected
    // race file must still open. Sharing delete too: the game may rewrite,
    // rename or delete its file while it is read.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Opening a folder without FILE_FLAG_BACKUP_SEMANTICS is refused as access denied.
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        why = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                  ? OpenFailure::IsAFolder
                  : OpenFailureOf(error, Opening::File);
        return std::nullopt;
    }
    // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS, but a device
    // (CON, NUL, COM1) or a pipe does; only a file on disk is a race file.
    BY_HANDLE_FILE_INFORMATION info {};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        why = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? OpenFailure::IsAFolder
                                                                       : OpenFailure::NotARegularFile;
        ::CloseHandle(file);
        return std::nullopt;
    }
    return InputFile(reinterpret_cast<std::intptr_t>(file));
}

void InputFile::Close() noexcept {
    if (handle_ != kClosed) {
        ::CloseHandle(AsHandle(handle_));
        // Marks the handle as gone, so a second Close does nothing.
        handle_ = kClosed;
    }
}

std::int64_t InputFile::Size() {
    LARGE_INTEGER size {};
    if (handle_ == kClosed || !::GetFileSizeEx(AsHandle(handle_), &size)) {
        return -1;
    }
    return static_cast<std::int64_t>(size.QuadPart);
}

// Returns the number of bytes read, fewer than count only when the file ends first, and 0 at or
// past the end. An error gives -1 even if earlier rounds had already filled part of the buffer.
std::int64_t InputFile::ReadAt(std::int64_t offset, void* buffer, std::size_t count) {
    if (handle_ == kClosed || offset < 0) {
        return -1;
    }
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t rest = count - done;
        // ReadFile counts in 32 bits, so a larger request is split into rounds of at most 1 GiB.
        const DWORD ask = rest > 0x40000000u ? 0x40000000u : static_cast<DWORD>(rest);
        const auto at = static_cast<std::uint64_t>(offset) + done;
        OVERLAPPED position {};
        // The 64-bit offset travels in two halves: 0x100000005 becomes Offset 5 and OffsetHigh 1.
        position.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        position.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD got = 0;
        if (!::ReadFile(AsHandle(handle_), out + done, ask, &got, &position)) {
            // With a position passed in, a read that starts at or past the end fails with this
            // code rather than succeeding with 0 bytes.
            if (::GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return static_cast<std::int64_t>(done);
}

std::optional<LocalDateTime> InputFile::LastModified() {
    FILETIME written {};
    FILETIME local {};
    if (handle_ == kClosed || !::GetFileTime(AsHandle(handle_), nullptr, nullptr, &written) ||
        !::FileTimeToLocalFileTime(&written, &local)) {
        return std::nullopt;
    }
    SYSTEMTIME clock {};
    if (!::FileTimeToSystemTime(&local, &clock)) {
        return std::nullopt;
    }
    LocalDateTime result;
    // The MS-DOS date-time covers 1980 to 2107 in two-second steps; Windows'
    // own conversion gives exactly that resolution. The year is checked first:
    // not every implementation refuses the years after 2107.
    WORD dosDate = 0;
    WORD dosTime = 0;
    if (clock.wYear >= 1980 && clock.wYear <= 2107 &&
        ::FileTimeToDosDateTime(&local, &dosDate, &dosTime)) {
        // Seven bits of years since 1980, four of month, five of day: 0x5A21 holds 45, 1 and 1,
        // which is 1 January 2025.
        result.year = 1980 + ((dosDate >> 9) & 0x7F);
        result.month = (dosDate >> 5) & 0x0F;
        result.day = dosDate & 0x1F;
        result.hour = (dosTime >> 11) & 0x1F;
        result.minute = (dosTime >> 5) & 0x3F;
        // Five bits cannot hold 59, so the field counts pairs of seconds: 29 means 58.
        result.second = (dosTime & 0x1F) * 2;
        return result;
    }
    // Years outside the MS-DOS range, or a refused conversion, keep the full one-second
    // resolution.
    result.year = clock.wYear;
    result.month = clock.wMonth;
    result.day = clock.wDay;
    result.hour = clock.wHour;
    result.minute = clock.wMinute;
    result.second = clock.wSecond;
    return result;
}

}  // namespace kolvari
