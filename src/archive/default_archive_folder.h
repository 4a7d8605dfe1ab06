#pragma once

#include <string>

namespace kolvari::archive {

// Where runs are kept unless told otherwise: $XDG_DATA_HOME/kolvari-dat-analyzer/runs
// (else ~/.local/share/kolvari-dat-analyzer/runs) on Linux,
// %LOCALAPPDATA%\Kolvari DAT Analyzer\runs on Windows. Empty when the
// environment names no such place.
std::string DefaultArchiveFolder();

}  // namespace kolvari::archive
