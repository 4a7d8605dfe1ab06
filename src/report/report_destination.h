#pragma once

#include <optional>
#include <string>
#include <utility>

#include "analysis/result_list.h"
#include "platform/output_file.h"

namespace kolvari {

// Where the lines of one report go, fixed when the report starts: the result
// list, or a report file that is open from the start of the report to its end.
class ReportDestination {
public:
    explicit ReportDestination(ResultList& results) : results_(&results) {}
    explicit ReportDestination(OutputFile reportFile) : reportFile_(std::move(reportFile)) {}

    // Hands one finished line on: to the result list unchanged, or to the
    // report file as its bytes followed by CR LF. After a failed write the
    // following lines are still tried.
    void EmitLine(const std::string& line);

    // Closes the report file. True when every line reached the file and the
    // file closed cleanly; always true for the result list.
    bool Finish();

private:
    ResultList* results_ = nullptr;
    std::optional<OutputFile> reportFile_;
    bool writeFailed_ = false;
};

}  // namespace kolvari
