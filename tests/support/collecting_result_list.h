#pragma once

#include <string>
#include <vector>

#include "report/result_list.h"

namespace kolvari::testing {

// A result list that keeps its lines for the test to look at.
class CollectingResultList final : public ResultList {
public:
    void AddLine(const std::string& text) override { lines.push_back(text); }
    void ClearLines() override { lines.clear(); }

    std::vector<std::string> lines;
};

}  // namespace kolvari::testing
