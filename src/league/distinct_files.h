#pragma once

#include <string>
#include <vector>

namespace kolvari::league {

// A file given more than once: as it was first given, and its other spellings.
struct RepeatedFile {
    std::string path;
    std::vector<std::string> alsoAs;
};

struct DistinctFiles {
    std::vector<std::string> files;      // each file once, where it was first given
    std::vector<RepeatedFile> repeated;  // in the order of `files`
};

// `files` with each file once: the same path twice, "./f" and "f", or a hard
// link name one file (the same device and file number). A path that names no
// file that can be looked at is the same only as the same path.
DistinctFiles DistinctFilesOf(const std::vector<std::string>& files);

}  // namespace kolvari::league
