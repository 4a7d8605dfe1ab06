#pragma once

#include <QImage>

#include "pictures/picture_model.h"

class QPainter;

namespace kolvari::qt {

// Draws a picture model with QPainter, item by item in list order, at the
// painter's origin (one unit is one pixel of the picture).
void PaintPicture(QPainter& painter, const pictures::Picture& picture);

// The picture on an image of its own size, for PNG files; on a screen's
// pixels, `devicePixelRatio` device pixels a unit.
QImage PictureImage(const pictures::Picture& picture, qreal devicePixelRatio = 1.0);

}  // namespace kolvari::qt
