#pragma once

#include <string>
#include <vector>

#include "analysis/race_summary.h"
#include "report/result_list.h"
#include "fuzz_check.h"
#include "report/report_race.h"

namespace kolvari::fuzz {

class Lines final : public ResultList {
public:
    void AddLine(const std::string& text) override { lines.push_back(text); }
    void ClearLines() override { lines.clear(); }
    std::vector<std::string> lines;
};

// The report of `summary` with "," equals the one with "." apart from the
// separator itself: the same twenty lines, the same lengths, and where they
// differ, "." in one and "," in the other.
inline void CheckReportsAgree(const RaceSummary& summary) {
    Lines dot;
    Lines comma;
    ReportRace(summary, std::string(), dot, '.');
    ReportRace(summary, std::string(), comma, ',');
    FUZZ_CHECK(dot.lines.size() == 20, "a report has twenty lines");
    FUZZ_CHECK(comma.lines.size() == dot.lines.size(), "both reports have the same lines");
    for (std::size_t i = 0; i < dot.lines.size(); ++i) {
        const std::string& a = dot.lines[i];
        const std::string& b = comma.lines[i];
        FUZZ_CHECK(a.size() == b.size(), "a line's length does not depend on the separator");
        for (std::size_t j = 0; j < a.size(); ++j) {
            FUZZ_CHECK(a[j] == b[j] || (a[j] == '.' && b[j] == ','),
                       "the reports differ only in the separator");
        }
    }
}

}  // namespace kolvari::fuzz
