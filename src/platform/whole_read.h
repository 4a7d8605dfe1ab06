#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_stamp.h"
#include "platform/local_date_time.h"
#include "platform/open_failure.h"

namespace kolvari {

enum class WholeReadStatus : std::uint8_t {
    Read,
    Missing,   // no such file (any more)
    Busy,      // refused for now (another program holds it, a virus scanner): try again
    Changing,  // it changed while it was read: try again
    Failed,    // not a regular file, a read error...
};

struct WholeRead {
    WholeReadStatus status = WholeReadStatus::Failed;
    std::string bytes;
    FileStamp stamp;                         // as it was read
    std::optional<LocalDateTime> modified;   // as a race file's date takes it
    OpenFailure failure = OpenFailure::None; // why it did not open
};

// Reads the file at `path` whole in one go and closes it at once, opened for
// reading only while others may read, write, rename or delete it.
WholeRead ReadWholeFile(const std::string& path);

}  // namespace kolvari
