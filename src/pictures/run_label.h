#pragma once

#include <string>

#include "analysis/race_summary.h"

namespace kolvari::pictures {

// The legend's name of a run: the racer's name (UTF-8, from the file's
// Windows-1252) and the file's name without its folders, "Racer (run.dat)";
// `noName` in place of a name the file does not give.
std::string RunLabel(const RaceSummary& summary, const std::string& path, const std::string& noName = "(no name)");

}  // namespace kolvari::pictures
