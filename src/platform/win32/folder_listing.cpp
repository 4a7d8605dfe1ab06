/*
 * Lists the direct entries of one folder, all of them or none. ListFolder searches the joined path
 * with a "*" pattern and sorts each match into a folder, a link to a folder or something else.
 * IsFolder settles the case where the search finds nothing at all. Entries keep the order in which
 * the system returns them.
 */
#include "platform/folder_listing.h"

#include "platform/win32/open_failure_of.h"
#include "platform/win32/windows_api.h"

namespace kolvari {

bool IsFolder(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // The attributes of the link's target, as a walk that starts there sees it.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path, OpenFailure* failure) {
    WIN32_FIND_DATAA found {};
    HANDLE search = ::FindFirstFileA(JoinPath(path, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // Kept at once, because IsFolder makes a system call that may overwrite it.
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND && IsFolder(path)) {
            return std::vector<FolderEntry>();  // a folder without even "." and ".."
        }
        if (failure != nullptr) {
            *failure = OpenFailureOf(error, Opening::Folder);
        }
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") {
            continue;
        }
        FolderEntry listed {name, FolderEntry::Kind::Other};
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // Symbolic links and junctions to folders are reparse points.
            listed.kind = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
                              ? FolderEntry::Kind::LinkToFolder
                              : FolderEntry::Kind::Folder;
        }
        entries.push_back(std::move(listed));
    } while (::FindNextFileA(search, &found));
    // Read before FindClose can change it. The loop ends the same way after the last entry and on
    // an error, and only this code tells them apart.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        if (failure != nullptr) {
            *failure = OpenFailureOf(error, Opening::Folder);
        }
        return std::nullopt;
    }
    return entries;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // "C:" must become "C:*", the current folder of that drive; a backslash would make it the
    // root. An empty folder gives the bare name, relative to the current folder.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/' || folder.back() == ':') {
        return folder + name;
    }
    return folder + '\\' + name;
}

}  // namespace kolvari
