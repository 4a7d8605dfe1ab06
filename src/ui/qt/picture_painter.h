#pragma once

#include <QImage>

#include "pictures/picture_model.h"
#include "pictures/picture_schemes.h"

class QPainter;

namespace kolvari::qt {

// Draws a picture model with QPainter, item by item in list order, at the
// painter's origin (one unit is one pixel of the picture), in the colours of
// `scheme` (the window's; files keep the light one).
void PaintPicture(QPainter& painter, const pictures::Picture& picture,
                  const pictures::PictureColours& scheme = pictures::LightColours());

// The picture on an image of its own size, for PNG files; on a screen's
// pixels, `devicePixelRatio` device pixels a unit.
QImage PictureImage(const pictures::Picture& picture, qreal devicePixelRatio = 1.0,
                    const pictures::PictureColours& scheme = pictures::LightColours());

}  // namespace kolvari::qt
