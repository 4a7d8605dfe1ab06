#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/open_failure.h"

namespace kolvari {

// One name in a folder, and whether a walk goes into it.
struct FolderEntry {
    enum class Kind {
        Folder,          // a folder of its own: walked
        LinkToFolder,    // a symbolic link or junction to a folder: not followed
        Other,           // a file, a link to one, a broken link, a device...
    };
    std::string name;
    Kind kind = Kind::Other;
};

// True when `path` names a folder, following links.
bool IsFolder(const std::string& path);

// The names in the folder `path` (without "." and ".."), in no particular
// order. Empty when the folder cannot be read; `failure` then tells why.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path, OpenFailure* failure = nullptr);

// `folder` and a name in it joined with the system's separator (none added
// when `folder` already ends in one).
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace kolvari
