#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kolvari::league {

// The folder of the page's pictures: RESULTS_files beside RESULTS.html. When
// the page's path is a symbolic link, beside the page it names, so that the
// page's relative links find the pictures wherever the page is opened from.
std::string PicturesFolderFor(const std::string& pagePath);

// The first picture path the page for `raceFiles` would write that is one of
// `raceFiles` or the page itself (its name in the pictures folder, whatever
// links lead there): writing it would destroy that file. Empty when none is.
struct PictureOverAFile {
    std::string picturePath;
    bool isThePage = false;  // otherwise a race file
};
std::optional<PictureOverAFile> PictureOverAnInput(const std::string& pagePath,
                                                   const std::vector<std::string>& raceFiles);

}  // namespace kolvari::league
