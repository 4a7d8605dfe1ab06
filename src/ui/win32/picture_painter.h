#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pictures/picture_model.h"
#include "pictures/picture_schemes.h"
#include "ui/win32/gdiplus_api.h"

namespace kolvari::win32 {

// Draws a picture model with GDI+, item by item in list order, at the
// graphics' origin (one unit is one pixel of the picture), asking GDI+ to
// smooth the edges, in the colours of `scheme` (the window's; files keep the
// light one). GDI+ must have been started (GdiplusSession).
void PaintPicture(Gdiplus::Graphics& graphics, const pictures::Picture& picture,
                  const pictures::PictureColours& scheme = pictures::LightColours());

// Pixels as GDI+ and GDI keep them: 32 bits each (blue, green, red, alpha in
// memory), colours premultiplied by alpha, rows top first.
struct PictureLayer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// How many times larger than the picture GDI+ draws it before it is scaled
// down: 1 where GDI+ smooths edges itself, 3 where it does not (Wine's).
int SupersamplingFactor();

// The picture drawn anti-aliased on a transparent layer of `width` by
// `height` pixels: directly, or drawn larger and scaled down.
PictureLayer RenderPicture(const pictures::Picture& picture, int width, int height,
                           const pictures::PictureColours& scheme = pictures::LightColours());

// `layer` laid over `target`, which holds layer.width x layer.height pixels.
void CompositeOver(const PictureLayer& layer, std::uint32_t* target);

// The picture, anti-aliased on white, as the bytes of a PNG file, made in
// memory by GDI+'s PNG encoder; none when it could not be encoded. Written
// through WriteWholeFile, a failed save leaves an older file of the name be.
std::optional<std::string> EncodePicturePng(const pictures::Picture& picture);

// The font family the pictures' text is drawn in: the first of the model's
// families the system has, else its generic sans serif one ("" then).
const std::wstring& PictureFontFamily();

}  // namespace kolvari::win32
