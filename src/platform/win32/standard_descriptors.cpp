#include "platform/standard_descriptors.h"

namespace kolvari {

// Windows gives files handles of their own: a missing standard handle is
// never reused for a file the program opens, so there is nothing to do.
void OpenClosedStandardDescriptors() {}

}  // namespace kolvari
