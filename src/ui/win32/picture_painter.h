#pragma once

#include <string>

#include "pictures/picture_model.h"
#include "ui/win32/gdiplus_api.h"

namespace kolvari::win32 {

// Draws a picture model with GDI+, anti-aliased, item by item in list order,
// at the graphics' origin (one unit is one pixel of the picture). GDI+ must
// have been started (GdiplusSession).
void PaintPicture(Gdiplus::Graphics& graphics, const pictures::Picture& picture);

// Writes the picture, on white, as a PNG file through GDI+'s PNG encoder;
// `path` is in the system's code page. False when it could not be written.
bool WritePicturePng(const pictures::Picture& picture, const std::string& path);

// The font family the pictures' text is drawn in: the first of the model's
// families the system has, else its generic sans serif one ("" then).
const std::wstring& PictureFontFamily();

}  // namespace kolvari::win32
