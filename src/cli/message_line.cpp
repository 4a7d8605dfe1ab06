/*
 * MessageLine puts the program's name before text passed through TerminalText, and Message and
 * LoadFailureLine both build on it; only Message writes to a stream and adds the line end.
 */
#include "cli/message_line.h"

#include "analysis/load_failure_message.h"
#include "text/terminal_text.h"

namespace kolvari::cli {

std::string MessageLine(const std::string& text) {
    return std::string(kProgram) + ": " + TerminalText(text);
}

void Message(std::ostream& err, const std::string& text) { err << MessageLine(text) << '\n'; }

// Gives the bare text, which callers hand to Message.
std::string CannotWriteStandardOutput(StandardOutputContent content) {
    return content == StandardOutputContent::Report ? "cannot write the report to standard output"
                                                    : "cannot write to standard output";
}

std::string LoadFailureLine(const std::string& racePath, const LoadOutcome& outcome) {
    return MessageLine(racePath + ": " + LoadFailureMessage(outcome));
}

}  // namespace kolvari::cli
