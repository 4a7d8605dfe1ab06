/*
 * Makes a stamp of a file's size and last write time from its path, without keeping a handle; an
 * empty path, a folder or a failed query gives none.
 */
#include "platform/file_stamp.h"

#include "platform/win32/windows_api.h"

namespace kolvari {

std::optional<FileStamp> StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info {};
    if (path.empty() || !::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    const std::uint64_t ticks = (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                info.ftLastWriteTime.dwLowDateTime;
    // FILETIME counts 100 ns from 1601-01-01.
    constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
    // One second into 1970 is 116444736010000000 ticks: less the offset that leaves 10000000,
    // times 100 is 1000000000 ns.
    return FileStamp {static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) |
                                                info.nFileSizeLow),
                      (static_cast<std::int64_t>(ticks) - kTicksFrom1601To1970) * 100};
}

}  // namespace kolvari
