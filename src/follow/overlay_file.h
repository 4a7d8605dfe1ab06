#pragma once

#include <string>

namespace kolvari::follow {

// Replaces the overlay file at `path` whole with `text` (a temporary file
// renamed over it), tried again for a while when a reader holds it (Windows
// refuses to replace a file that is open without sharing). False when it
// could not be replaced: the file keeps its old lines.
bool ReplaceOverlayFile(const std::string& path, const std::string& text);

}  // namespace kolvari::follow
