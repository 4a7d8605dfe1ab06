/*
 * Cuts at the last "." of the whole text: "a.tar.gz" gives "a.tar", "a.b/c" gives "a".
 */
#include "text/strip_extension.h"

namespace kolvari {

std::string StripExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::string(name);
    }
    return std::string(name.substr(0, dot));
}

}  // namespace kolvari
