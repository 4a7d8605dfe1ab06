// The QPainter renderer of the pictures' model, checked against the model
// itself rather than against its own drawing: each kind of item lands where
// the model puts it, in its colour and width, text on its baseline at its
// anchor, and a screen of two device pixels a unit doubles every place.
#include <QImage>
#include <QRect>
#include <QTest>

#include <string>

#include "pictures/picture_model.h"
#include "pictures/picture_schemes.h"
#include "pictures/picture_style.h"
#include "ui/qt/picture_painter.h"

namespace {

namespace pictures = kolvari::pictures;
using pictures::Colour;
using pictures::Picture;

// The style's colours, so that a change of look moves the test with it.
constexpr Colour kGround = pictures::kBlack;
// Pixels are compared for exact equality with these, so colours that meet in one picture have to
// differ: were the fill and the outline the same, a box without its outline would still pass.
constexpr Colour kFill = pictures::kDistanceBreakColour;
constexpr Colour kOutline = pictures::kStartColour;
constexpr Colour kLine = pictures::kSpeedColour;
constexpr Colour kMarker = pictures::kCheckpointColour;
constexpr Colour kRing = pictures::kRunColour;
constexpr Colour kInk = pictures::kWhite;

// Takes x and y in the image's own pixels, not in the model's units, and drops the alpha. The
// point must lie inside the image, since QImage::pixel gives no usable colour beyond it.
Colour At(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// Gives the channels as decimal text such as "255,0,0" for the failure messages.
QByteArray Named(Colour c) {
    return QByteArray::number(c.red) + ',' + QByteArray::number(c.green) + ',' + QByteArray::number(c.blue);
}

// The box of the bright pixels.
QRect InkBox(const QImage& image) {
    // Starts as a null rectangle, which a union ignores: the first bright pixel becomes the box
    // and later ones widen it. With no bright pixel it stays empty, so callers check isEmpty()
    // before they measure.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = At(image, x, y);
            // The mean of the three channels has to be above 128. A grey edge pixel of 128 sums to
            // 384 and is left out, one of 129 sums to 387 and counts.
            if (c.red + c.green + c.blue > 3 * 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The ground goes in as the first item and covers the whole picture, so what a test adds later
// lies over it, and a pixel still in kGround tells that nothing was drawn there.
Picture Ground(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    pictures::Rectangle ground;
    ground.width = width;
    ground.height = height;
    ground.fill = kGround;
    picture.items.emplace_back(ground);
    return picture;
}

// A filled and outlined box, a thick line, a single point, a diamond and a
// ring: what every picture is made of.
Picture Shapes() {
    // With pens centred on the edges, the box's outline covers 9 to 11 at its left, and the ring
    // of radius 6 about (110, 50) covers 103 to 105 there. The tests' sample points depend on
    // these numbers: move a shape and both tables of cases must follow.
    Picture picture = Ground(120, 60);
    pictures::Rectangle box;
    box.left = 10;
    box.top = 10;
    box.width = 20;
    box.height = 20;
    box.fill = kFill;
    box.outlined = true;
    box.outline = kOutline;
    box.outlineWidth = 2;
    picture.items.emplace_back(box);
    pictures::Polyline line;
    line.width = 4;
    line.parts.push_back({kLine, {{50, 10}, {50, 50}}});
    line.parts.push_back({kLine, {{60, 10}}});   // a single point draws nothing
    picture.items.emplace_back(line);
    pictures::Marker diamond;
    diamond.centre = {90, 30};
    diamond.shape = pictures::MarkerShape::Diamond;
    diamond.size = 20;
    diamond.fill = kMarker;
    diamond.outline = kMarker;
    picture.items.emplace_back(diamond);
    // The copy keeps the diamond's fill colour while filled is turned off, so a painter that
    // filled the ring regardless would show kMarker at its middle instead of the ground.
    pictures::Marker ring = diamond;
    ring.centre = {110, 50};
    ring.shape = pictures::MarkerShape::Circle;
    ring.size = 12;
    ring.filled = false;
    ring.outline = kRing;
    ring.outlineWidth = 2;
    picture.items.emplace_back(ring);
    return picture;
}

// One sampled pixel: the name goes into the failure message, x and y count the image's pixels, and
// the colour is the light one that the model holds, before a scheme changes it.
struct PixelCase {
    const char* name;
    int x;
    int y;
    Colour colour;
};

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// test of the same name without that ending runs once for each row, reading it with QFETCH.
class PicturePainterTest : public QObject {
    Q_OBJECT

private slots:
    void shapesStandWhereTheModelPutsThem_data();
    void shapesStandWhereTheModelPutsThem();
    void everyMarkerShapeHasItsOutline_data();
    void everyMarkerShapeHasItsOutline();
    void dashesAreCountedInPixels();
    void textSitsOnItsBaselineAtItsAnchor_data();
    void textSitsOnItsBaselineAtItsAnchor();
    void twoDevicePixelsAUnitDoubleEveryPlace();
    void boldTextIsHeavier();
    void edgesAreAntiAliased();
};

void PicturePainterTest::shapesStandWhereTheModelPutsThem_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// Draws the same model in both rows and passes the expected colours through SchemeColour, so the
// places must hold whatever the scheme.
void PicturePainterTest::shapesStandWhereTheModelPutsThem() {
    QFETCH(bool, dark);
    // Every colour as the scheme paints the light one the model holds.
    const pictures::PictureColours scheme = dark ? pictures::DarkColours() : pictures::LightColours();
    const QImage image = kolvari::qt::PictureImage(Shapes(), 1.0, scheme);
    QCOMPARE(image.size(), QSize(120, 60));
    // A pixel is judged by its middle. (83, 23) lies 6.5 from the diamond's centre both ways, 13
    // in sum against a half size of 10, so it is ground although it is inside the diamond's box: a
    // square drawn there would fail. (104, 50) is about 5.5 from the ring's centre, between the
    // pen's 5 and 7.
    const PixelCase cases[] = {
        {"inside the box", 20, 20, kFill},
        {"the box's outline on its left edge", 10, 20, kOutline},
        {"the box's outline on its top edge", 20, 10, kOutline},
        {"outside the box", 7, 20, kGround},
        {"on the line", 50, 30, kLine},
        {"the line's left side, 4 wide: 48 to 52", 48, 30, kLine},
        {"the line's right side", 51, 30, kLine},
        {"left of the line", 47, 30, kGround},
        {"right of the line", 52, 30, kGround},
        {"a single point", 60, 10, kGround},
        {"the diamond's middle", 90, 30, kMarker},
        {"towards the diamond's top corner", 90, 23, kMarker},
        {"outside the diamond", 83, 23, kGround},
        {"on the ring", 104, 50, kRing},
        {"inside the ring, not filled", 110, 50, kGround},
        {"the ground", 2, 2, kGround},
    };
    for (const PixelCase& c : cases) {
        const Colour expected = pictures::SchemeColour(c.colour, scheme);
        // The QByteArray around ": " makes the sum a string, as two plain character pointers can't
        // be added. A failed check leaves the function, so the first wrong pixel ends the row.
        QVERIFY2(At(image, c.x, c.y) == expected,
                 c.name + QByteArray(": ") + Named(At(image, c.x, c.y)) + " instead of " + Named(expected));
    }
}

void PicturePainterTest::everyMarkerShapeHasItsOutline_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // Centred on (30, 30), 20 wide: from 20 to 40 either way; inside, a point
    // clear of the outline's pen.
    QTest::newRow("circle") << int(pictures::MarkerShape::Circle) << QPoint(35, 30) << QPoint(38, 21);
    // (21, 21) is just within the pen's inner edge and would be outside a circle of the same size;
    // (18, 30) is the last column before the pen, which starts at 19.
    QTest::newRow("square") << int(pictures::MarkerShape::Square) << QPoint(21, 21) << QPoint(18, 30);
    QTest::newRow("diamond") << int(pictures::MarkerShape::Diamond) << QPoint(30, 24) << QPoint(23, 23);
    // Wide at the top: a point near the upper left corner is inside, while one as far left near
    // the bottom is outside. The next row mirrors both about y = 30, so row 22 becomes 37 and row
    // 38 becomes 21.
    QTest::newRow("triangle down") << int(pictures::MarkerShape::TriangleDown) << QPoint(23, 22)
                                   << QPoint(22, 38);
    QTest::newRow("triangle up") << int(pictures::MarkerShape::TriangleUp) << QPoint(23, 37)
                                 << QPoint(22, 21);
}

// Draws each shape filled and then as an outline alone. The fill colour is set both times, so only
// the filled flag decides whether the middle and the inside point show it.
void PicturePainterTest::everyMarkerShapeHasItsOutline() {
    QFETCH(int, shape);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    for (const bool filled : {true, false}) {
        Picture picture = Ground(60, 60);
        pictures::Marker marker;
        marker.centre = {30, 30};
        marker.shape = static_cast<pictures::MarkerShape>(shape);
        marker.size = 20;
        marker.filled = filled;
        marker.fill = kMarker;
        marker.outline = kRing;
        marker.outlineWidth = 2;
        picture.items.emplace_back(marker);
        const QImage image = kolvari::qt::PictureImage(picture);
        const QByteArray which = filled ? "filled" : "outlined";
        QVERIFY2(At(image, 30, 30) == (filled ? kMarker : kGround), which + ": " + Named(At(image, 30, 30)));
        QVERIFY2(At(image, inside.x(), inside.y()) == (filled ? kMarker : kGround),
                 which + ": " + Named(At(image, inside.x(), inside.y())));
        QVERIFY2(At(image, outside.x(), outside.y()) == kGround,
                 which + ": " + Named(At(image, outside.x(), outside.y())));
        // Its outline is there, in the outline's colour, and nothing of it
        // reaches a pixel beyond the marker's box and the pen's half width.
        QRect outlined;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Pixels of the pure outline colour are gathered; those blended with the fill or
                // the ground at the edges are not.
                if (At(image, x, y) == kRing) {
                    outlined |= QRect(x, y, 1, 1);
                }
            }
        }
        QVERIFY2(!outlined.isEmpty(), which);
        // The marker spans 20 to 40 and half the pen adds 1 on each side, so the outline may take
        // pixels 19 to 40, which is 22 of them.
        QVERIFY2(QRect(19, 19, 22, 22).contains(outlined), which);
    }
}

void PicturePainterTest::dashesAreCountedInPixels() {
    Picture picture = Ground(80, 40);
    pictures::Polyline line;
    line.width = 2;
    line.dashed = true;
    line.parts.push_back({kLine, {{0, 20}, {80, 20}}});
    picture.items.emplace_back(line);
    const QImage image = kolvari::qt::PictureImage(picture);
    // Five pixels drawn, three left out, from the line's start; flat ends.
    for (int x = 0; x < 32; ++x) {
        // The pattern repeats every 8 pixels: 0 to 4 are drawn, 5 to 7 left out, and 8 is drawn
        // again. Ends reaching past the dash by half the pen would colour pixel 5.
        const Colour expected = x % 8 < 5 ? kLine : kGround;
        for (const int y : {19, 20}) {
            QVERIFY2(At(image, x, y) == expected, QByteArray::number(x) + ": " + Named(At(image, x, y)));
        }
        // The line is 2 wide about y = 20 and so fills rows 19 and 20; the rows next to them must
        // stay ground.
        QVERIFY2(At(image, x, 18) == kGround, QByteArray::number(x));
        QVERIFY2(At(image, x, 21) == kGround, QByteArray::number(x));
    }
}

void PicturePainterTest::textSitsOnItsBaselineAtItsAnchor_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<double>("x");
    QTest::newRow("start") << int(pictures::TextAnchor::Start) << 20.0;
    QTest::newRow("middle") << int(pictures::TextAnchor::Middle) << 100.0;
    QTest::newRow("end") << int(pictures::TextAnchor::End) << 180.0;
}

// Capital H has flat feet, no descender and upright strokes at both sides, so the box of its ink
// shows the baseline and the anchor directly. Both weights are held to the same places.
void PicturePainterTest::textSitsOnItsBaselineAtItsAnchor() {
    QFETCH(int, anchor);
    QFETCH(double, x);
    for (const bool bold : {false, true}) {
        Picture picture = Ground(200, 60);
        picture.items.emplace_back(pictures::Text {
            {}, {x, 40}, "HHHH", 20, bold, static_cast<pictures::TextAnchor>(anchor), kInk});
        const QImage image = kolvari::qt::PictureImage(picture);
        const QRect ink = InkBox(image);
        QVERIFY2(!ink.isEmpty(), "no text drawn");
        // Capitals stand on the baseline and are about 0.7 of the size tall.
        QVERIFY2(qAbs(ink.bottom() + 1 - 40) <= 1, QByteArray::number(ink.bottom()));
        // 0.7 of the size 20 is 14, so heights from 11 to 17 pass, which leaves room for the font
        // the machine has.
        QVERIFY2(qAbs(ink.height() - 14) <= 3, QByteArray::number(ink.height()));
        QVERIFY(ink.width() > 30);
        const double left = ink.left();
        // right() is the last inked column, and one more gives the edge: ink in columns 20 to 79
        // ends at 80 and has its middle at 50.
        const double right = ink.right() + 1;
        // The 3 pixels of tolerance take in the blank space a font keeps beside its letters.
        switch (static_cast<pictures::TextAnchor>(anchor)) {
        case pictures::TextAnchor::Start:
            QVERIFY2(qAbs(left - x) <= 3, QByteArray::number(left));
            break;
        case pictures::TextAnchor::Middle:
            QVERIFY2(qAbs((left + right) / 2 - x) <= 3, QByteArray::number((left + right) / 2));
            break;
        case pictures::TextAnchor::End:
            QVERIFY2(qAbs(right - x) <= 3, QByteArray::number(right));
            break;
        }
        // The text's own colour, solid in the strokes of the capitals.
        int solid = 0;
        // InkBox accepts anything bright; this asks for pixels of exactly the text's colour, which
        // text in another colour or merely blended strokes would not give.
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int column = ink.left(); column <= ink.right(); ++column) {
                solid += At(image, column, y) == kInk ? 1 : 0;
            }
        }
        QVERIFY2(solid >= 20, QByteArray::number(solid));
    }
}

void PicturePainterTest::twoDevicePixelsAUnitDoubleEveryPlace() {
    const QImage image = kolvari::qt::PictureImage(Shapes(), 2.0);
    QCOMPARE(image.size(), QSize(240, 120));
    // Places count device pixels. The line from 48 to 52 units now covers 96 to 103, so 95 and 104
    // are ground, and the box's outline from 9 to 11 units covers 18 to 21. No scheme is passed,
    // so the model's own colours are expected.
    const PixelCase cases[] = {
        {"inside the box", 40, 40, kFill},
        {"the box's outline", 19, 40, kOutline},
        {"outside the box", 16, 40, kGround},
        {"the line's left side", 96, 60, kLine},
        {"left of the line", 95, 60, kGround},
        {"right of the line", 104, 60, kGround},
        {"the diamond's middle", 180, 60, kMarker},
        {"on the ring", 208, 100, kRing},
    };
    for (const PixelCase& c : cases) {
        QVERIFY2(At(image, c.x, c.y) == c.colour,
                 c.name + QByteArray(": ") + Named(At(image, c.x, c.y)) + " instead of " + Named(c.colour));
    }
}

void PicturePainterTest::boldTextIsHeavier() {
    // The ink of the same words, summed over every pixel's brightness.
    const auto ink = [](bool bold) {
        Picture picture = Ground(200, 60);
        picture.items.emplace_back(
            pictures::Text {{}, {20, 40}, "HHHH", 20, bold, pictures::TextAnchor::Start, kInk});
        const QImage image = kolvari::qt::PictureImage(picture);
        long long sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Colour c = At(image, x, y);
                sum += c.red + c.green + c.blue;
            }
        }
        return sum;
    };
    const long long normal = ink(false);
    const long long bold = ink(true);
    // Bold needs more than 1.2 times the ink, in whole numbers: against 100,000 it takes at least
    // 120,001. A weight that is ignored gives equal sums and fails, and so do two empty pictures.
    QVERIFY2(bold * 10 > normal * 12, QByteArray::number(bold) + " against " + QByteArray::number(normal));
}

void PicturePainterTest::edgesAreAntiAliased() {
    Picture picture = Ground(60, 50);
    pictures::Polyline line;
    line.width = 2;
    // A slanted line cuts the pixels along its edges at changing fractions, whereas an upright or
    // level one can fall on whole pixels and blend nothing.
    line.parts.push_back({kInk, {{5, 5}, {55, 40}}});
    picture.items.emplace_back(line);
    const QImage image = kolvari::qt::PictureImage(picture);
    int blends = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts pixels that are neither pure ground nor pure ink. Without anti-aliasing each
            // pixel is one or the other and the count stays 0.
            blends += At(image, x, y) != kGround && At(image, x, y) != kInk ? 1 : 0;
        }
    }
    QVERIFY2(blends > 50, QByteArray::number(blends));
}

QTEST_MAIN(PicturePainterTest)
#include "picture_painter_test.moc"
