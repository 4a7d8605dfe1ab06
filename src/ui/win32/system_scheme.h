#pragma once

#include "pictures/picture_schemes.h"

namespace kolvari::win32 {

// The colours the run view's pictures are painted in: the system's under a
// high-contrast scheme, else the light ones the files are saved in.
pictures::PictureColours SystemPictureColours();

}  // namespace kolvari::win32
