#pragma once

#include <string>
#include <string_view>

namespace kolvari {

// Appends `bytes` as character data or a double-quoted attribute value of an
// SVG picture or an HTML page: the markup characters & < > " escaped, and what
// XML 1.0 does not allow shown as U+FFFD (bytes that are not UTF-8, the C0
// controls but the tab, U+FFFE and U+FFFF). Line ends become U+FFFD as well:
// every text written this way is one line (a name, a label), and a raw CR or
// LF inside an attribute would be read back as a space.
void AppendMarkupText(std::string& out, std::string_view bytes);

std::string MarkupText(std::string_view bytes);

}  // namespace kolvari
