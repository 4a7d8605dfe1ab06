#pragma once

#include "platform/open_failure.h"

namespace kolvari {

// Why a file (stat, open) or a folder (opendir, readdir) could not be opened,
// from the system's error code. Two codes read differently for the two:
// ENOTDIR says of a file that a folder on its path is none (no such file),
// of a folder that it is itself no folder; a loop of symbolic links (ELOOP)
// is named as such for a file only, for a folder it is another failure.
OpenFailure OpenFailureOf(int error, Opening opening);

}  // namespace kolvari
