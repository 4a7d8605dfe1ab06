/*
 * Joins the "/"-separated parts of a relative name onto a root by repeated JoinPath: "a/b.dat"
 * takes one pass of the loop, then the final call.
 */
#include "support/relative_path.h"

#include "platform/folder_listing.h"

namespace kolvari::testing {

std::string JoinRelative(const std::string& root, std::string_view relative) {
    std::string path = root;
    std::size_t start = 0;
    for (std::size_t slash; (slash = relative.find('/', start)) != std::string_view::npos; start = slash + 1) {
        path = JoinPath(path, std::string(relative.substr(start, slash - start)));
    }
    return JoinPath(path, std::string(relative.substr(start)));
}

}  // namespace kolvari::testing
