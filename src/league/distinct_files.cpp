/*
 * Reduces a list of paths to one entry per file and notes the other spellings. A path is matched
 * by its text first and then by the file's identity; a match goes under the first spelling, and
 * anything else becomes a new entry. The maps hold indexes rather than pointers, since the vectors
 * grow during the loop.
 */
#include "league/distinct_files.h"

#include <map>
#include <optional>

#include "platform/file_identity.h"

namespace kolvari::league {

DistinctFiles DistinctFilesOf(const std::vector<std::string>& files) {
    DistinctFiles distinct;
    std::map<FileIdentity, std::size_t> byIdentity;  // to the index in distinct.files
    std::map<std::string, std::size_t> byPath;
    std::map<std::size_t, std::size_t> repeatedAt;   // index in distinct.files to index in distinct.repeated
    for (const std::string& path : files) {
        const std::optional<FileIdentity> identity = IdentityOf(path);
        std::optional<std::size_t> first;
        // Matching by text needs no identity, so a path that cannot be looked up still matches
        // itself.
        if (const auto seen = byPath.find(path); seen != byPath.end()) {
            first = seen->second;
        } else if (identity) {
            if (const auto same = byIdentity.find(*identity); same != byIdentity.end()) {
                first = same->second;
            }
        }
        if (!first) {
            byPath.emplace(path, distinct.files.size());
            if (identity) {
                byIdentity.emplace(*identity, distinct.files.size());
            }
            distinct.files.push_back(path);
            continue;
        }
        // Changes nothing for a known path; a new spelling gets the first one's index.
        byPath.emplace(path, *first);
        // Whether the entry is new or was made earlier, at->second is its place in repeated.
        auto [at, added] = repeatedAt.emplace(*first, distinct.repeated.size());
        if (added) {
            distinct.repeated.push_back({distinct.files[*first], {}});
        }
        distinct.repeated[at->second].alsoAs.push_back(path);
    }
    // Listed in the order of the files, whichever was given again first.
    std::vector<RepeatedFile> ordered;
    // The map is sorted by index in files: given a, b, b, a, the repeat of b is found first, but a
    // is listed first.
    for (const auto& [index, at] : repeatedAt) {
        ordered.push_back(std::move(distinct.repeated[at]));
    }
    distinct.repeated = std::move(ordered);
    return distinct;
}

}  // namespace kolvari::league
