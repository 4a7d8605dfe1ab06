#pragma once

namespace kolvari {

// Opens standard input, output and error on the null device when the process
// was started with them closed (2>&-). Otherwise the next file opened would
// take the closed number, and messages meant for standard error would land in
// a report file. Call first thing, before any file is opened.
void OpenClosedStandardDescriptors();

}  // namespace kolvari
