#pragma once

#include <string>

#include "analysis/load_outcome.h"
#include "platform/open_failure.h"

namespace kolvari {

// The failure line of a load followed by its cause in brackets, e.g.
// "Wrong file (the file ends inside the racer's name, at byte 40)"; empty
// for a file that loaded.
std::string LoadFailureMessage(const LoadOutcome& outcome);

// Why a folder could not be walked, e.g. "Cannot read folder (Permission denied)".
std::string FolderFailureMessage(OpenFailure failure);

}  // namespace kolvari
