/*
 * Draws a picture's items with QPainter, onto a given painter or into a new image. PaintPicture
 * takes the items in order, so later ones cover earlier ones, and std::visit picks the Paint
 * overload for each item's type. The painter keeps its state between items, so each overload sets
 * the pen, brush or font it relies on. Colours go through the scheme only while drawing, so the
 * same picture can be painted in another scheme without a rebuild.
 */
#include "ui/qt/picture_painter.h"

#include <QtMath>

#include <variant>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include "pictures/picture_style.h"

namespace kolvari::qt {
namespace {

// The light colour a picture is built in, as `scheme` paints it.
QColor ToQt(pictures::Colour light, const pictures::PictureColours& scheme) {
    const pictures::Colour colour = pictures::SchemeColour(light, scheme);
    return QColor(colour.red, colour.green, colour.blue);
}

QPointF ToQt(pictures::Point point) { return QPointF(point.x, point.y); }

QFont PictureFont(double size, bool bold) {
    QFont font;
    QStringList families;
    for (const char* family : pictures::kFontFamilies) {
        families << QString::fromLatin1(family);
    }
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    // Qt takes whole pixels here, so the size is rounded: 11.4 gives 11 and 11.5 gives 12.
    font.setPixelSize(static_cast<int>(size + 0.5));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

void Paint(QPainter& painter, const pictures::Rectangle& rectangle, const pictures::PictureColours& scheme) {
    const QRectF area(rectangle.left, rectangle.top, rectangle.width, rectangle.height);
    if (rectangle.filled) {
        painter.fillRect(area, ToQt(rectangle.fill, scheme));
    }
    if (rectangle.outlined) {
        painter.setPen(QPen(ToQt(rectangle.outline, scheme), rectangle.outlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
    }
}

void Paint(QPainter& painter, const pictures::Polyline& line, const pictures::PictureColours& scheme) {
    painter.setBrush(Qt::NoBrush);
    // Parts are drawn apart, each in its own colour; nothing joins the end of one to the start of
    // the next.
    for (const pictures::PolylinePart& part : line.parts) {
        QPen pen(ToQt(part.colour, scheme), line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (line.dashed) {
            // Qt counts dashes in pen widths; the model, like SVG, in pixels.
            pen.setDashPattern({5.0 / line.width, 3.0 / line.width});
            // Round caps would lengthen each dash by half the pen width at both ends: at width 2
            // the gap of 3 pixels would shrink to 1.
            pen.setCapStyle(Qt::FlatCap);
        }
        painter.setPen(pen);
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(part.points.size()));
        for (const pictures::Point& point : part.points) {
            points << ToQt(point);
        }
        painter.drawPolyline(points);
    }
}

void Paint(QPainter& painter, const pictures::Marker& marker, const pictures::PictureColours& scheme) {
    painter.setPen(QPen(ToQt(marker.outline, scheme), marker.outlineWidth));
    painter.setBrush(marker.filled ? QBrush(ToQt(marker.fill, scheme)) : QBrush(Qt::NoBrush));
    const double x = marker.centre.x;
    const double y = marker.centre.y;
    // The size is the full extent of a shape: 8 reaches 4 to each side of the centre. The
    // triangles are centred by their bounding box, and y grows downwards.
    const double half = marker.size / 2.0;
    switch (marker.shape) {
    case pictures::MarkerShape::Circle:
        painter.drawEllipse(QPointF(x, y), half, half);
        break;
    case pictures::MarkerShape::Square:
        painter.drawRect(QRectF(x - half, y - half, marker.size, marker.size));
        break;
    case pictures::MarkerShape::Diamond:
        painter.drawPolygon(QPolygonF({{x, y - half}, {x + half, y}, {x, y + half}, {x - half, y}}));
        break;
    case pictures::MarkerShape::TriangleDown:
        painter.drawPolygon(QPolygonF({{x - half, y - half}, {x + half, y - half}, {x, y + half}}));
        break;
    case pictures::MarkerShape::TriangleUp:
        painter.drawPolygon(QPolygonF({{x, y - half}, {x + half, y + half}, {x - half, y + half}}));
        break;
    }
}

void Paint(QPainter& painter, const pictures::Text& text, const pictures::PictureColours& scheme) {
    const QFont font = PictureFont(text.size, text.bold);
    const QString words = QString::fromUtf8(text.utf8.data(), static_cast<qsizetype>(text.utf8.size()));
    double x = text.position.x;
    // drawText starts at the left end of the baseline, so other anchors are turned into a left
    // edge: at x 100, words 40 wide start at 80 for Middle and at 60 for the remaining anchor.
    if (text.anchor != pictures::TextAnchor::Start) {
        const double width = QFontMetricsF(font).horizontalAdvance(words);
        x -= text.anchor == pictures::TextAnchor::Middle ? width / 2.0 : width;
    }
    painter.setFont(font);
    painter.setPen(ToQt(text.colour, scheme));
    painter.drawText(QPointF(x, text.position.y), words);
}

}  // namespace

void PaintPicture(QPainter& painter, const pictures::Picture& picture, const pictures::PictureColours& scheme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const pictures::Item& item : picture.items) {
        std::visit([&](const auto& typed) { Paint(painter, typed, scheme); }, item);
    }
    painter.restore();
}

QImage PictureImage(const pictures::Picture& picture, qreal devicePixelRatio, const pictures::PictureColours& scheme) {
    // Rounded up so that no part of a pixel is cut off: 101 at a ratio of 1.5 gives 152.
    QImage image(qCeil(picture.width * devicePixelRatio), qCeil(picture.height * devicePixelRatio),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before painting starts, so items keep the picture's own coordinates and Qt scales them
    // to device pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage has undefined pixels, so the background must be filled first.
    image.fill(ToQt(pictures::kWhite, scheme));
    QPainter painter(&image);
    PaintPicture(painter, picture, scheme);
    painter.end();
    return image;
}

}  // namespace kolvari::qt
