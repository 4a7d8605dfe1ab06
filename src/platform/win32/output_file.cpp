#include "platform/output_file.h"

#include "platform/win32/windows_api.h"

#include <utility>

namespace kolvari {
namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::optional<OutputFile> OutputFile::Create(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // Created or emptied; others may read it meanwhile, but not write it.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    return OutputFile(reinterpret_cast<std::intptr_t>(file));
}

bool OutputFile::Write(std::string_view bytes) {
    if (!open_) {
        return false;
    }
    while (!bytes.empty()) {
        const DWORD ask =
            bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(AsHandle(handle_), bytes.data(), ask, &written, nullptr) ||
            written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool OutputFile::Close() {
    if (!open_) {
        return true;
    }
    open_ = false;
    return ::CloseHandle(AsHandle(handle_)) != 0;
}

}  // namespace kolvari
