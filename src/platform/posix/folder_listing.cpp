/*
 * Lists a folder's entries with their kinds, and joins paths. ListFolder reads the entries in the
 * order the system gives them, unsorted, and asks IsFolderMode only where the entry type does not
 * settle the kind. A read error part-way discards the whole list, so a caller never takes a
 * partial one for complete.
 */
#include "platform/folder_listing.h"

#include "platform/posix/open_failure_of.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace kolvari {
namespace {

bool IsFolderMode(const std::string& path, bool followLinks) {
    struct stat info {};
    const int status = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    return status == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool IsFolder(const std::string& path) { return !path.empty() && IsFolderMode(path, true); }

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path, OpenFailure* failure) {
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) {
        if (failure != nullptr) {
            *failure = OpenFailureOf(errno, Opening::Folder);
        }
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must be zero before the call.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        FolderEntry listed {name, FolderEntry::Kind::Other};
        const std::string full = JoinPath(path, name);
        switch (entry->d_type) {
        case DT_DIR:
            listed.kind = FolderEntry::Kind::Folder;
            break;
        case DT_LNK:
            // A link to a file and a link that leads nowhere both count as Other.
            listed.kind = IsFolderMode(full, true) ? FolderEntry::Kind::LinkToFolder : FolderEntry::Kind::Other;
            break;
        case DT_UNKNOWN:  // some file systems do not say: ask
            // The link itself is asked first: following it at once would report a link to a folder
            // as a real folder.
            if (IsFolderMode(full, false)) {
                listed.kind = FolderEntry::Kind::Folder;
            } else if (IsFolderMode(full, true)) {
                listed.kind = FolderEntry::Kind::LinkToFolder;
            }
            break;
        default:
            break;
        }
        entries.push_back(std::move(listed));
        // The stat calls above may have left an error behind.
        errno = 0;
    }
    // Kept before closedir can overwrite it.
    const int error = errno;
    ::closedir(folder);
    if (error != 0) {
        if (failure != nullptr) {
            *failure = OpenFailureOf(error, Opening::Folder);
        }
        return std::nullopt;
    }
    return entries;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // "/" and "a" give "/a", not "//a"; an empty folder gives the bare name.
    if (folder.empty() || folder.back() == '/') {
        return folder + name;
    }
    return folder + '/' + name;
}

}  // namespace kolvari
