#include "report/report_destination.h"

namespace kolvari {

void ReportDestination::EmitLine(const std::string& line) {
    if (results_ != nullptr) {
        results_->AddLine(line);
        return;
    }
    if (!reportFile_->Write(line + "\r\n")) {
        writeFailed_ = true;
    }
}

bool ReportDestination::Finish() {
    if (!reportFile_) {
        return true;
    }
    const bool closed = reportFile_->Close();
    return closed && !writeFailed_;
}

}  // namespace kolvari
