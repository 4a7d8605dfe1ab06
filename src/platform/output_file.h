#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvari {

// A text file created or replaced for writing; other programs may read it
// while it is written, but not write it.
class OutputFile {
public:
    // Empty when the file cannot be created (no such folder, access denied).
    static std::optional<OutputFile> Create(const std::string& path);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Writes all bytes; false when any of them could not be written.
    bool Write(std::string_view bytes);

    // Closes the file; false when closing reported an error. Closing a closed
    // file does nothing and succeeds.
    bool Close();

    bool IsOpen() const { return open_; }

private:
    explicit OutputFile(std::intptr_t handle) : handle_(handle), open_(true) {}

    std::intptr_t handle_;
    bool open_;
};

}  // namespace kolvari
