/*
 * Turns the paths given into a flat list of race files. Paths that are not folders pass straight
 * through, while folders are walked recursively into a list of their own, which is sorted before
 * it is appended. Folders that could not be read are collected on the way and do not stop the
 * walk.
 */
#include "batch/race_file_walk.h"

#include <algorithm>

#include "platform/folder_listing.h"
#include "text/ascii_case.h"

namespace kolvari::batch {
namespace {

void Walk(const std::string& folder, RaceFileList& list, std::vector<std::string>& found) {
    OpenFailure failure = OpenFailure::None;
    const auto entries = ListFolder(folder, &failure);
    if (!entries) {
        // Only this folder is given up; the caller's loop goes on with its siblings.
        list.unreadableFolders.push_back({folder, failure});
        return;
    }
    for (const FolderEntry& entry : *entries) {
        const std::string path = JoinPath(folder, entry.name);
        switch (entry.kind) {
        case FolderEntry::Kind::Folder:
            Walk(path, list, found);
            break;
        case FolderEntry::Kind::LinkToFolder:
            break;  // a link can lead back up the tree
        case FolderEntry::Kind::Other:
            if (HasRaceFileExtension(entry.name)) {
                found.push_back(path);
            }
            break;
        }
    }
}

}  // namespace

bool HasRaceFileExtension(std::string_view name) {
    constexpr std::string_view kExtension = ".dat";
    // Keeps the subtraction below from wrapping; ".dat" alone is long enough and counts.
    if (name.size() < kExtension.size()) {
        return false;
    }
    return EqualsIgnoringAsciiCase(name.substr(name.size() - kExtension.size()), kExtension);
}

RaceFileList ListRaceFiles(const std::vector<std::string>& paths) {
    RaceFileList list;
    for (const std::string& path : paths) {
        if (!IsFolder(path)) {
            list.files.push_back(path);
            continue;
        }
        std::vector<std::string> found;
        // Failures from earlier paths must not count here. A folder with an unreadable part is not
        // reported as without races, since that part may hold some.
        const std::size_t unreadableBefore = list.unreadableFolders.size();
        Walk(path, list, found);
        if (found.empty() && list.unreadableFolders.size() == unreadableBefore) {
            list.foldersWithoutRaces.push_back(path);
        }
        // std::string compares its characters as unsigned bytes.
        std::sort(found.begin(), found.end());
        // A path given twice adds its files twice.
        list.files.insert(list.files.end(), found.begin(), found.end());
    }
    return list;
}

}  // namespace kolvari::batch
