#pragma once

#include <string>

#include "report/result_list.h"

namespace kolvari {

// Where the lines of one report go, fixed when the report starts: the result
// list, or the text of a report file, written whole when the report ends.
class ReportDestination {
public:
    explicit ReportDestination(ResultList& results) : results_(&results) {}
    // The lines kept as the report file's text.
    ReportDestination() = default;

    // Hands one finished line on: to the result list unchanged, or to the
    // report file's text as its bytes followed by CR LF.
    void EmitLine(const std::string& line);

    // The report file's text so far; empty for the result list.
    const std::string& FileText() const { return fileText_; }

private:
    ResultList* results_ = nullptr;
    std::string fileText_;
};

}  // namespace kolvari
