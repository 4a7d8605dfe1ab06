#pragma once

#include <string>
#include <vector>

#include "report/result_list.h"

namespace kolvari::cli {

// A result list that keeps its lines for the tool to print.
class LineCollector final : public ResultList {
public:
    void AddLine(const std::string& text) override { lines_.push_back(text); }
    void ClearLines() override { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace kolvari::cli
