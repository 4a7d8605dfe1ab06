#include "platform/output_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace kolvari {

std::optional<OutputFile> OutputFile::Create(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        return std::nullopt;
    }
    return OutputFile(fd);
}

bool OutputFile::Write(std::string_view bytes) {
    if (!open_) {
        return false;
    }
    while (!bytes.empty()) {
        ssize_t written = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::Close() {
    if (!open_) {
        return true;
    }
    open_ = false;
    return ::close(static_cast<int>(handle_)) == 0;
}

}  // namespace kolvari
