#include "ui/expand_tabs.h"

#include <gtest/gtest.h>

#include <string>

#include "report/report_lines.h"

namespace kolvari {
namespace {

TEST(ExpandTabs, FillsToTheNextStopOfEightColumns) {
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"no tab", "no tab"},
        {"\t", "        "},
        {"1234567\tx", "1234567 x"},
        {"12345678\tx", "12345678        x"},
        {"a\t\tb", "a               b"},
        {"\t  \xFC", "          \xFC"},  // spaces after a tab stay; 8-bit bytes are one column
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandTabs(c.line), c.shown) << c.line;
    }
}

// Every value line of a report shows its value in columns 41 to 48.
TEST(ExpandTabs, PutsEveryReportValueAtColumn41) {
    RaceSummary summary;
    int lines = 0;
    ComposeReportLines(summary, '.', [&lines](const std::string& line) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            return;
        }
        const std::string shown = ExpandTabs(line);
        EXPECT_EQ(shown.size(), 48u) << line;
        EXPECT_NE(shown[47], ' ') << line;
        EXPECT_EQ(shown.find_last_of(' ', 39), 39u) << line;  // the label ends before column 41
        ++lines;
    });
    EXPECT_EQ(lines, 13);
}

}  // namespace
}  // namespace kolvari
