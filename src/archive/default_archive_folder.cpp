/*
 * Works out the default folder for runs from environment variables alone; it neither creates the
 * folder nor checks that it exists.
 */
#include "archive/default_archive_folder.h"

#include <cstdlib>

#include "platform/folder_listing.h"

namespace kolvari::archive {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for a name that is not set, and a string must not be built from null.
    // Unset and set to nothing thus look the same to the caller.
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::string DefaultArchiveFolder() {
#ifdef _WIN32
    const std::string local = Variable("LOCALAPPDATA");
    return local.empty() ? std::string() : JoinPath(JoinPath(local, "Kolvari DAT Analyzer"), "runs");
#else
    // As the XDG base directories have it: a relative XDG_DATA_HOME is ignored.
    std::string data = Variable("XDG_DATA_HOME");
    if (data.empty() || data.front() != '/') {
        const std::string home = Variable("HOME");
        if (home.empty()) {
            return std::string();
        }
        data = JoinPath(JoinPath(home, ".local"), "share");
    }
    return JoinPath(JoinPath(data, "kolvari-dat-analyzer"), "runs");
#endif
}

}  // namespace kolvari::archive
