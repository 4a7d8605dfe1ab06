#include "platform/output_file.h"

#include "platform/win32/windows_api.h"
#include "platform/interrupt_cleanup.h"
#include "platform/unique_suffix.h"
#include "text/path_name.h"

#include <utility>

namespace kolvari {
namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// Links are not followed differently: making a symbolic link on Windows takes
// a privilege that no one who plants files has by default.
std::optional<OutputFile> OutputFile::Create(const std::string& path, CreateFailure* failure, LinkPolicy) {
    CreateFailure ignored = CreateFailure::None;
    CreateFailure& why = failure != nullptr ? *failure : ignored;
    why = CreateFailure::Other;
    if (path.empty() || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // Asked as it stands first: a read-only or folder target fails here, as a
    // locked one does, and a device (NUL, CON) or a pipe is written directly.
    HANDLE existing = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool exists = existing != INVALID_HANDLE_VALUE;
    if (exists) {
        if (::GetFileType(existing) != FILE_TYPE_DISK) {
            why = CreateFailure::None;
            return OutputFile(reinterpret_cast<std::intptr_t>(existing), "", "");
        }
        ::CloseHandle(existing);
    } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            why = CreateFailure::IsAFolder;
        }
        return std::nullopt;
    }

    // Beside the file, so that the replacement stays on one volume.
    const std::string folder(FolderOf(path));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = UniqueSuffix(::GetTickCount64(), ::GetCurrentProcessId());
        std::string temporaryPath = folder + "~kolvari-" + suffix + ".tmp";
        // FILE_SHARE_DELETE lets an interrupt delete it while it is open.
        HANDLE file = ::CreateFileA(temporaryPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS) {
                continue;
            }
            if (exists && error == ERROR_ACCESS_DENIED) {
                why = CreateFailure::FolderNotWritable;
            }
            return std::nullopt;
        }
        why = CreateFailure::None;
        return OutputFile(reinterpret_cast<std::intptr_t>(file), std::move(temporaryPath), path);
    }
    return std::nullopt;
}

bool OutputFile::Write(std::string_view bytes) {
    if (!open_) {
        return false;
    }
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three calls.
        const DWORD ask =
            bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        // Success with nothing written counts as failure too, or the loop would never end. The
        // flag stays set, so Close will not put a cut-off file in place.
        if (!::WriteFile(AsHandle(handle_), bytes.data(), ask, &written, nullptr) ||
            written == 0) {
            writeFailed_ = true;
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// Only the first call tells how the output ended; on a closed one the result is true.
bool OutputFile::Close() {
    if (!open_) {
        return true;
    }
    open_ = false;
    bool ok = !writeFailed_;
    if (!temporaryPath_.empty()) {
        // A full disk may only show when the data reaches it.
        ok = ::FlushFileBuffers(AsHandle(handle_)) != 0 && ok;
    }
    // The call stands before "&& ok" so that the handle is closed even after an earlier failure.
    ok = ::CloseHandle(AsHandle(handle_)) != 0 && ok;
    if (!temporaryPath_.empty()) {
        // ReplaceFile keeps the old file's attributes and security; a file
        // that does not exist (any more) is simply given the name.
        const bool placed =
            ok && (::ReplaceFileA(finalPath_.c_str(), temporaryPath_.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
                   ::MoveFileExA(temporaryPath_.c_str(), finalPath_.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
        if (!placed) {
            ::DeleteFileA(temporaryPath_.c_str());
            ok = false;
        }
        // Forgotten only now that the temporary name is gone, so an interrupt before this point
        // can still delete the file.
        ForgetTemporaryFile(std::exchange(remembered_, -1));
        temporaryPath_.clear();
    }
    return ok;
}

void OutputFile::Abandon() noexcept {
    if (open_) {
        open_ = false;
        ::CloseHandle(AsHandle(handle_));
    }
    if (!temporaryPath_.empty()) {
        ::DeleteFileA(temporaryPath_.c_str());
        ForgetTemporaryFile(std::exchange(remembered_, -1));
        temporaryPath_.clear();
    }
}

}  // namespace kolvari
