/*
 * Measures each tab against the output built so far: in "ab\tc" it becomes 8 - 2 = 6 spaces.
 */
#include "ui/expand_tabs.h"

namespace kolvari {

std::string ExpandTabs(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 4 * kTabWidth);
    for (const char c : line) {
        if (c == '\t') {
            out.append(kTabWidth - out.size() % kTabWidth, ' ');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace kolvari
