/*
 * Finds where a page's pictures go and whether writing them would replace one of the race files or
 * the page itself. PictureOverAnInput takes the folder from PicturesFolderFor, then asks for each
 * path whether its name or its link target lies in that folder under a picture's name. The code
 * looks at the file system but changes nothing, and a place that cannot be resolved yields no
 * finding.
 */
#include "league/picture_paths.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "league/league_page.h"
#include "text/path_name.h"

namespace kolvari::league {
namespace {

namespace fs = std::filesystem;

// Whether `name` is the graph, map or delta picture of one of `runs` runs.
bool IsPictureName(std::string_view name, std::size_t runs) {
    constexpr std::string_view kStart = "run-";
    if (!name.starts_with(kStart)) {
        return false;
    }
    std::size_t number = 0;
    std::size_t at = kStart.size();
    // Stops once the number passes `runs`, so a long row of digits is not read to its end: with 12
    // runs, "130" stops at 13 and is refused.
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9' && number <= runs; ++at) {
        number = number * 10 + static_cast<std::size_t>(name[at] - '0');
    }
    if (number == 0 || number > runs) {
        return false;
    }
    const std::size_t index = number - 1;
    // Comparing whole names settles the rest, such as leading zeros or a different ending.
    return name == GraphPictureName(index) || name == MapPictureName(index) || name == DeltaPictureName(index);
}

// The places `path` stands for in the folders: the name itself (its folder's
// links resolved) and, for a link, the file it leads to.
std::vector<fs::path> PlacesOf(const fs::path& path) {
    std::vector<fs::path> places;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        return places;
    }
    // Only the folder is resolved here; resolving the whole path would lose a link's own name,
    // which a picture can replace as well.
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
    if (!error) {
        places.push_back(folder / absolute.filename());
    }
    if (fs::is_symlink(fs::symlink_status(absolute, error))) {
        const fs::path target = fs::weakly_canonical(absolute, error);
        if (!error) {
            places.push_back(target);
        }
    }
    return places;
}

}  // namespace

std::string PicturesFolderFor(const std::string& pagePath) {
    std::string page = pagePath;
    std::error_code error;
    // With latest.html linked to /srv/runs/week.html the pictures go to /srv/runs/week_files. If
    // the link cannot be resolved, the path is used as given.
    if (fs::is_symlink(fs::symlink_status(pagePath, error))) {
        const fs::path target = fs::weakly_canonical(fs::absolute(pagePath, error), error);
        if (!error) {
            page = target.string();
        }
    }
    return std::string(WithoutExtension(page)) + "_files";
}

std::optional<PictureOverAFile> PictureOverAnInput(const std::string& pagePath,
                                                   const std::vector<std::string>& raceFiles) {
    std::error_code error;
    const std::string folderAsNamed = PicturesFolderFor(pagePath);
    // Resolved in the same way as the places it is compared with; otherwise two spellings of one
    // folder would not match.
    const fs::path folder = fs::weakly_canonical(fs::absolute(folderAsNamed, error), error);
    if (error) {
        return std::nullopt;
    }
    const std::size_t runs = raceFiles.size();
    const auto overIt = [&](const std::string& path) -> std::optional<std::string> {
        // Only a file named as a picture, or a link, can be one (a cheap test
        // first: a league has many files).
        const fs::path asGiven(path);
        std::error_code ignored;
        if (!IsPictureName(asGiven.filename().string(), runs) &&
            !fs::is_symlink(fs::symlink_status(asGiven, ignored))) {
            return std::nullopt;
        }
        for (const fs::path& place : PlacesOf(asGiven)) {
            if (place.parent_path() == folder && IsPictureName(place.filename().string(), runs)) {
                return folderAsNamed + '/' + place.filename().string();
            }
        }
        return std::nullopt;
    };
    // Race files come first, so a clash with one of them is returned ahead of a clash with the
    // page.
    for (const std::string& racePath : raceFiles) {
        if (std::optional<std::string> picture = overIt(racePath)) {
            return PictureOverAFile {*picture, false};
        }
    }
    if (std::optional<std::string> picture = overIt(pagePath)) {
        return PictureOverAFile {*picture, true};
    }
    return std::nullopt;
}

}  // namespace kolvari::league
