/*
 * Finds a mode's entry in kModes, and writes whole output files with a message on failure.
 */
#include "cli/modes.h"

#include "cli/message_line.h"
#include "platform/whole_file.h"

namespace kolvari::cli {

const ModeEntry& FindMode(Mode mode) {
    for (const ModeEntry& entry : kModes) {
        if (entry.mode == mode) {
            return entry;
        }
    }
    // A mode without an entry gets the first one, the report.
    return kModes[0];
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::ostream& err) {
    const FileWriteOutcome outcome = WriteWholeFile(path, bytes);
    if (!outcome.Written()) {
        Message(err, outcome.FailureLine());
    }
    return outcome.Written();
}

}  // namespace kolvari::cli
