#pragma once

#include <string>
#include <string_view>

namespace kolvari {

// The report's tab stops: every eight columns.
inline constexpr int kTabWidth = 8;

// One line of text with each tab replaced by the spaces up to the next tab
// stop, counted from the line's first character; every byte but a tab counts
// as one column.
std::string ExpandTabs(std::string_view line);

}  // namespace kolvari
