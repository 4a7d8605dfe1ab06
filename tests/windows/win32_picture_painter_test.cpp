// The GDI+ renderer of the pictures' model: each kind of item lands where the
// model puts it, in its colour, text on its baseline at its anchor, and PNG
// files carry the picture's size.
#include "ui/win32/picture_painter.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/picture_style.h"
#include "png_header.h"
#include "ui/win32/picture_canvas.h"
#include "support/temp_folder.h"

namespace kolvari::win32 {
namespace {

using pictures::Colour;
using pictures::Picture;

// Its channels add up to 60, far below the threshold InkBox uses, so the ground does not count as
// ink. It also differs from the white that Drawn starts from, which tells a painted ground from a
// missing one.
constexpr Colour kGround {10, 20, 30};

// The picture drawn anti-aliased, on white, as the window and the PNG files
// show it.
class Drawn {
public:
    // The picture is rendered at its own size, so a model coordinate and the pixel index passed to
    // At agree.
    explicit Drawn(const Picture& picture, const pictures::PictureColours& scheme = pictures::LightColours())
        : width_(picture.width),
          height_(picture.height),
          pixels_(static_cast<std::size_t>(picture.width * picture.height), 0xFFFFFFFFu) {
        // CompositeOver writes through a bare pointer, so the buffer must already hold width times
        // height pixels. It starts as opaque white, which shows wherever the picture paints
        // nothing.
        CompositeOver(RenderPicture(picture, width_, height_, scheme), pixels_.data());
    }
    Colour At(int x, int y) const {
        // Rows follow one another from the top. Only the combined index is bounds-checked: an x
        // equal to the width reads the first pixel of the next row, so callers keep x and y inside
        // the picture.
        const std::uint32_t pixel = pixels_.at(static_cast<std::size_t>(y * width_ + x));
        // The top byte is dropped and each cast keeps the low eight bits: 0xFF0A141E gives {10,
        // 20, 30}.
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)};
    }
    // The box of the bright pixels.
    RECT InkBox() const {
        // The box starts inside out so that the first bright pixel sets all four sides. With no
        // bright pixel, right stays at -1, which callers can test for.
        RECT box {10000, 10000, -1, -1};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Colour c = At(x, y);
                // The sum must exceed 384. White text on kGround runs from 60 to 765, so an
                // anti-aliased edge pixel counts once it is a little under half white.
                if (c.red + c.green + c.blue > 3 * 128) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    // Right and bottom are one past the last bright pixel, so right minus left is
                    // the width in pixels.
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
            }
        }
        return box;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

Picture Ground(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    pictures::Rectangle ground;
    ground.width = width;
    ground.height = height;
    ground.fill = kGround;
    // Items are painted in order, so the ground has to go in first for later items to show on top
    // of it.
    picture.items.emplace_back(ground);
    return picture;
}

// The window paints each light colour as its scheme's counterpart, and a
// colour the scheme does not name as it stands.
TEST(PicturePainterTest, PaintsTheLightColoursInTheWindowsScheme) {
    const pictures::PictureColours highContrast =
        pictures::HighContrastColours({{0, 0, 0}, {255, 255, 255}, {26, 235, 255}, {255, 255, 0}, {63, 242, 63}});
    struct Case {
        const char* name;
        Colour light;
    };
    const Case cases[] = {
        {"plot", pictures::kWhite},
        {"text", pictures::kTextColour},
        {"checkpoint", pictures::kCheckpointColour},
        {"speed", pictures::kSpeedColour},
        {"a speed band", {254, 224, 68}},
    };
    for (const pictures::PictureColours& scheme : {pictures::LightColours(), pictures::DarkColours(), highContrast}) {
        for (const Case& c : cases) {
            Picture picture = Ground(20, 20);
            pictures::Rectangle box;
            box.width = 20;
            box.height = 20;
            box.fill = c.light;
            picture.items.emplace_back(box);
            // The box covers the whole ground, so the centre shows the case's colour alone, away
            // from any edge.
            EXPECT_EQ(Drawn(picture, scheme).At(10, 10), pictures::SchemeColour(c.light, scheme)) << c.name;
        }
    }
    // The loop takes its expected colours from SchemeColour itself. This fixed value makes sure
    // that the high contrast scheme really changes a colour.
    EXPECT_EQ(pictures::SchemeColour(pictures::kWhite, highContrast), (Colour {0, 0, 0}));
}

TEST(PicturePainterTest, ShapesStandWhereTheModelPutsThem) {
    Picture picture = Ground(120, 60);
    pictures::Rectangle box;
    box.left = 10;
    box.top = 10;
    box.width = 20;
    box.height = 20;
    box.fill = {200, 0, 0};
    box.outlined = true;
    box.outline = {0, 200, 0};
    // The outline is centred on the edge: 2 wide at x = 10 it covers 9 to 11, so (10, 20) shows
    // the outline and (20, 20) the fill.
    box.outlineWidth = 2;
    picture.items.emplace_back(box);
    pictures::Polyline line;
    line.width = 4;
    line.parts.push_back({{0, 0, 220}, {{50, 10}, {50, 50}}});
    line.parts.push_back({{0, 0, 220}, {{60, 10}}});   // a single point draws nothing
    picture.items.emplace_back(line);
    pictures::Marker diamond;
    diamond.centre = {90, 30};
    diamond.shape = pictures::MarkerShape::Diamond;
    // The diamond reaches 10 from its centre. (90, 23) is 7 straight up and inside; (83, 23) is 7
    // away in both directions, which a square of this size would cover but the diamond does not.
    diamond.size = 20;
    diamond.fill = {250, 250, 0};
    diamond.outline = {250, 250, 0};
    picture.items.emplace_back(diamond);
    // The copy keeps every field not set below, including the yellow fill. With `filled` off that
    // fill must not appear, which the check at the ring's centre relies on.
    pictures::Marker ring = diamond;
    ring.centre = {110, 50};
    ring.shape = pictures::MarkerShape::Circle;
    // A radius of 6 puts the ring's left edge at x = 104, the point checked below.
    ring.size = 12;
    ring.filled = false;
    ring.outline = {0, 250, 250};
    ring.outlineWidth = 2;
    picture.items.emplace_back(ring);

    Drawn drawn(picture);
    EXPECT_EQ(drawn.At(20, 20), (Colour {200, 0, 0}));
    EXPECT_EQ(drawn.At(10, 20), (Colour {0, 200, 0}));      // the outline on the edge
    EXPECT_EQ(drawn.At(50, 30), (Colour {0, 0, 220}));
    EXPECT_EQ(drawn.At(47, 30), kGround);                   // 4 wide: 48 to 52
    EXPECT_EQ(drawn.At(60, 10), kGround);
    EXPECT_EQ(drawn.At(90, 30), (Colour {250, 250, 0}));
    EXPECT_EQ(drawn.At(90, 23), (Colour {250, 250, 0}));    // towards the top corner
    EXPECT_EQ(drawn.At(83, 23), kGround);                   // outside the diamond
    EXPECT_EQ(drawn.At(104, 50), (Colour {0, 250, 250}));   // on the ring
    EXPECT_EQ(drawn.At(110, 50), kGround);                  // not filled
    EXPECT_EQ(drawn.At(2, 2), kGround);
}

// Whether any pixel in the box is a blend of `ground` and `ink`, as
// anti-aliased edges are.
template <typename Pixel>
bool HasBlends(Pixel pixel, int width, int height, Colour ground, Colour ink) {
    // Any third colour counts as a blend, so the area scanned, which starts at (0, 0), must hold
    // nothing but the ground and the ink.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = pixel(x, y);
            if (c != ground && c != ink) {
                return true;
            }
        }
    }
    return false;
}

Picture DiagonalLine() {
    Picture picture = Ground(60, 50);
    pictures::Polyline line;
    line.width = 2;
    // The slope makes the line cross pixels partway, which gives blended edges. At x = 45 it runs
    // near y = 33, well clear of the overlay spot the canvas test adds.
    line.parts.push_back({{255, 255, 255}, {{5, 5}, {55, 40}}});
    picture.items.emplace_back(line);
    return picture;
}

TEST(PicturePainterTest, EdgesAreAntiAliased) {
    Drawn drawn(DiagonalLine());
    EXPECT_TRUE(HasBlends([&](int x, int y) { return drawn.At(x, y); }, 60, 50, kGround, {255, 255, 255}));
}

// The run view's pictures: drawn on a canvas, the mouse's overlay over a copy
// of it, shown on a device context; anti-aliased there too.
TEST(PicturePainterTest, CanvasShowsThePictureWithItsOverlay) {
    PictureCanvas picture(60, 50);
    picture.Draw(DiagonalLine());
    // The overlay has no ground of its own, so the picture below must show through everywhere but
    // at the spot.
    Picture overlay;
    overlay.width = 60;
    overlay.height = 50;
    pictures::Rectangle spot;
    spot.left = 40;
    spot.top = 5;
    spot.width = 10;
    spot.height = 10;
    spot.fill = {200, 0, 0};
    overlay.items.emplace_back(spot);
    PictureCanvas frame(60, 50);
    frame.DrawOver(picture, overlay);

    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 60;
    // A negative height makes the bitmap's rows run from the top down.
    info.bmiHeader.biHeight = -50;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The previous bitmap is kept because a bitmap has to be selected out of its context before it
    // is deleted.
    HGDIOBJ old = ::SelectObject(memory, target);
    frame.Show(memory);
    const auto pixel = [&](int x, int y) {
        const COLORREF c = ::GetPixel(memory, x, y);
        return Colour {GetRValue(c), GetGValue(c), GetBValue(c)};
    };
    EXPECT_EQ(pixel(2, 40), kGround);
    EXPECT_EQ(pixel(45, 10), (Colour {200, 0, 0}));
    // Only the first 40 columns are scanned: the red spot starts at x = 40 and would itself pass
    // for a blend.
    EXPECT_TRUE(HasBlends(pixel, 40, 50, kGround, {255, 255, 255}));
    // The picture kept under the overlay is untouched.
    Picture none;
    PictureCanvas again(60, 50);
    again.DrawOver(picture, none);
    // The same bitmap still holds the red spot from the first frame, so finding the ground there
    // proves that this frame was painted over it without the overlay.
    again.Show(memory);
    EXPECT_EQ(pixel(45, 10), kGround);
    ::SelectObject(memory, old);
    ::DeleteObject(target);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

TEST(PicturePainterTest, TextSitsOnItsBaselineAtItsAnchor) {
    struct Case {
        pictures::TextAnchor anchor;
        double x;
        const char* name;
    };
    const Case cases[] = {
        {pictures::TextAnchor::Start, 20, "start"},
        {pictures::TextAnchor::Middle, 100, "middle"},
        {pictures::TextAnchor::End, 180, "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture = Ground(200, 60);
        // The fields are given by position, so a change to their order in Text has to be followed
        // here.
        picture.items.emplace_back(pictures::Text {
            {}, {c.x, 40}, "HHHH", 20, false, c.anchor, {255, 255, 255}});
        Drawn drawn(picture);
        const RECT ink = drawn.InkBox();
        // Stops here when nothing was drawn, as the measurements below would come from the
        // inside-out box.
        ASSERT_GE(ink.right, 0) << "no text drawn";
        // Capitals stand on the baseline and are about 0.7 of the size tall.
        EXPECT_NEAR(ink.bottom, 40, 1.5);
        EXPECT_NEAR(ink.bottom - ink.top, 14, 3);
        const double width = ink.right - ink.left;
        // Only a lower bound, since the exact width depends on the font.
        EXPECT_GT(width, 30);
        switch (c.anchor) {
        case pictures::TextAnchor::Start:
            EXPECT_NEAR(ink.left, c.x, 3);
            break;
        case pictures::TextAnchor::Middle:
            // Dividing by 2.0 keeps the half pixel when the two sides add up to an odd number.
            EXPECT_NEAR((ink.left + ink.right) / 2.0, c.x, 3);
            break;
        case pictures::TextAnchor::End:
            EXPECT_NEAR(ink.right, c.x, 3);
            break;
        }
    }
}

TEST(PicturePainterTest, PngBytesCarryThePictureAndItsSize) {
    // Declared before the bitmap that is read back, so it is destroyed after it: GDI+ keeps the
    // file open for as long as the bitmap lives.
    testing::TempFolder dir;
    // Width and height differ, so swapping them in the header would be noticed.
    Picture picture = Ground(123, 45);
    const std::string path = dir.File("picture.png");
    const std::optional<std::string> png = EncodePicturePng(picture);
    ASSERT_TRUE(png);
    testing::WriteBytes(path, *png);
    const std::optional<testing::PngSize> size = testing::PngHeaderSize(*png);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 123u);
    EXPECT_EQ(size->height, 45u);
    // Read back, the ground colour is there.
    Gdiplus::Bitmap back(std::filesystem::path(path).wstring().c_str());
    // GDI+ constructors do not throw; a file that could not be read shows only in this status.
    ASSERT_EQ(back.GetLastStatus(), Gdiplus::Ok);
    Gdiplus::Color colour;
    back.GetPixel(60, 20, &colour);
    EXPECT_EQ((Colour {colour.GetR(), colour.GetG(), colour.GetB()}), kGround);

    // A picture of no pixels has no PNG.
    EXPECT_FALSE(EncodePicturePng(Picture {}));
}

}  // namespace
}  // namespace kolvari::win32
