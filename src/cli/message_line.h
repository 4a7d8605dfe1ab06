#pragma once

#include <ostream>
#include <string>

#include "analysis/load_outcome.h"

namespace kolvari::cli {

inline constexpr const char* kProgram = "kolvari-dat";
// The message when what was asked for could not all be written to standard
// output (a full disk, a closed pipe): "cannot write to standard output" for
// a table, a comparison, the help or the version; a report names itself
// ("cannot write the report to standard output").
enum class StandardOutputContent : unsigned char { Any, Report };
std::string CannotWriteStandardOutput(StandardOutputContent content = StandardOutputContent::Any);

// A message as kolvari-dat writes it: after the program's name, and one line
// whatever bytes the paths in it hold. Without the line end.
std::string MessageLine(const std::string& text);

// The message line and its line end on `err`.
void Message(std::ostream& err, const std::string& text);

// The message of a race file that failed to load, without the line end.
std::string LoadFailureLine(const std::string& racePath, const LoadOutcome& outcome);

}  // namespace kolvari::cli
