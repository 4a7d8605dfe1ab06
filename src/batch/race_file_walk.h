#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/open_failure.h"

namespace kolvari::batch {

// A folder the walk could not read.
struct UnreadableFolder {
    std::string path;
    OpenFailure failure = OpenFailure::Other;
};

struct RaceFileList {
    std::vector<std::string> files;
    std::vector<UnreadableFolder> unreadableFolders;
    // Folders named by the caller that hold no race file at all (read in full).
    std::vector<std::string> foldersWithoutRaces;
};

// The race files named by `paths`, in the order the paths are given. A path
// that is a folder (or a link to one) stands for the files in it and in its
// subfolders whose names end in ".dat" in any case, in byte order of their
// paths; links to folders inside it are not followed. Any other path is
// taken as it is, whatever its name or whether it exists.
RaceFileList ListRaceFiles(const std::vector<std::string>& paths);

// True when `name` ends in ".dat" in any case.
bool HasRaceFileExtension(std::string_view name);

}  // namespace kolvari::batch
