#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/byte_source.h"
#include "platform/local_date_time.h"
#include "platform/open_failure.h"

namespace kolvari {

// An existing regular file opened for reading only, while other programs may
// go on reading and writing it. A race file is never opened for writing.
class InputFile final : public ByteSource {
public:
    // Empty when the path names no regular file that can be opened for reading
    // (missing, a folder, a device, no read permission); `failure`, when
    // given, then tells why.
    static std::optional<InputFile> Open(const std::string& path, OpenFailure* failure = nullptr);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    std::int64_t Size() override;
    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t count) override;

    // The last-modified time in local time. Between 1980 and 2107 it has the
    // resolution of the MS-DOS file time (seconds rounded down to even);
    // outside those years it is the real local time. Empty when unreadable.
    std::optional<LocalDateTime> LastModified();

private:
    static constexpr std::intptr_t kClosed = -1;

    explicit InputFile(std::intptr_t handle) : handle_(handle) {}
    void Close() noexcept;

    std::intptr_t handle_;
};

}  // namespace kolvari
