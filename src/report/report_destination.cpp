/*
 * Passes lines to the result list if one was given, otherwise collects them.
 */
#include "report/report_destination.h"

namespace kolvari {

void ReportDestination::EmitLine(const std::string& line) {
    if (results_ != nullptr) {
        results_->AddLine(line);
        return;
    }
    fileText_ += line;
    fileText_ += "\r\n";
}

}  // namespace kolvari
