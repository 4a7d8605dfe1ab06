#pragma once

#include <cstdint>
#include <string>

namespace kolvari::archive {

// What the archive knows of one kept run without reading its file again.
struct ArchivedRun {
    std::string fileName;   // the kept copy's name in the archive folder
    std::string runId;      // lower-case hex of the hash of the file's bytes; empty: a file that is no run
    std::string racer;      // the name's bytes exactly as the file holds them
    std::string track;      // the recognised track's text
    std::int32_t displayedTicks = 0;
    bool counts = false;    // its verdict is `ok`: it may be a best

    bool operator==(const ArchivedRun&) const = default;
};

}  // namespace kolvari::archive
