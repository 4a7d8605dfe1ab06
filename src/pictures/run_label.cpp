/*
 * Joins two texts converted to UTF-8 on their own, the racer's name and the last part of the path.
 */
#include "pictures/run_label.h"

#include <cstddef>
#include <string_view>

#include "platform/path_text.h"
#include "text/path_name.h"
#include "text/valid_utf8.h"
#include "text/windows_1252.h"

namespace kolvari::pictures {

std::string RunLabel(const RaceSummary& summary, const std::string& path, const std::string& noName) {
    // Only the racer's name is converted; `noName` goes in as given, so it must already be UTF-8.
    const std::string name = summary.RacerName.empty() ? noName : Windows1252ToUtf8(summary.RacerName);
    // A path that ends in a separator is named whole.
    const std::string_view fileName = FileNameOf(path).empty() ? std::string_view(path) : FileNameOf(path);
    return name + " (" + ValidUtf8(PathAsUtf8(std::string(fileName))) + ")";
}

}  // namespace kolvari::pictures
