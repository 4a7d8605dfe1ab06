/*
 * Turns a picture model into pixels with GDI+, for the window and for PNG files. RenderPicture
 * makes a transparent layer and has PaintPicture send each item to the Painter overload for its
 * type; where GDI+ leaves edges jagged, it draws larger and averages the result down.
 * CompositeOver then lays the layer on an opaque ground, as EncodePicturePng does with white
 * before encoding. The font family and the supersampling factor are worked out at first use and
 * kept for the whole process, so GDI+ must be running by then.
 */
#include "ui/win32/picture_painter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <variant>
#include <vector>

namespace kolvari::win32 {
namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::REAL;

REAL Real(double value) { return static_cast<REAL>(value); }

// Every item is drawn fully opaque; partial alpha in a layer comes from smoothed or averaged
// edges.
Gdiplus::Color ToGdiplus(pictures::Colour colour) { return Gdiplus::Color(255, colour.red, colour.green, colour.blue); }

PointF ToGdiplus(pictures::Point point) { return PointF(Real(point.x), Real(point.y)); }

// Converts in two calls, the first for the length and the second for the text. The size is passed
// explicitly, so no terminator is counted. An empty text returns early because the API rejects a
// length of 0; a failed conversion also gives "", which the text overload skips.
std::wstring Widened(const std::string& text, UINT codePage) {
    if (text.empty()) {
        return std::wstring();
    }
    const int length = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        return std::wstring();
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The fonts of one painting: the family looked up once, a font per size.
class TextFonts {
public:
    TextFonts() {
        const std::wstring& name = PictureFontFamily();
        if (!name.empty()) {
            own_ = std::make_unique<Gdiplus::FontFamily>(name.c_str());
            family_ = own_.get();
        }
        // Both no name and a family that GDI+ could not open end in the generic family, so
        // Family() has a pointer to follow.
        if (family_ == nullptr || family_->GetLastStatus() != Gdiplus::Ok) {
            family_ = Gdiplus::FontFamily::GenericSansSerif();
        }
    }

    const Gdiplus::FontFamily& Family() const { return *family_; }

private:
    // Set only for a family made here; the generic one belongs to GDI+ and must not be deleted,
    // hence the separate plain pointer.
    std::unique_ptr<Gdiplus::FontFamily> own_;
    const Gdiplus::FontFamily* family_ = nullptr;
};

// The visitor PaintPicture hands to std::visit, with one overload for each kind of item; a new
// kind in the model needs one here to compile. It keeps references to the graphics and the scheme,
// so both must outlive it.
class Painter {
public:
    Painter(Gdiplus::Graphics& graphics, const pictures::PictureColours& scheme)
        : graphics_(graphics), scheme_(scheme) {
        // Trailing spaces count towards the measured width, which the anchors depend on, and a
        // label stays on one line.
        format_.SetFormatFlags(format_.GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                               Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
    }

    void operator()(const pictures::Rectangle& rectangle) {
        const RectF area(Real(rectangle.left), Real(rectangle.top), Real(rectangle.width), Real(rectangle.height));
        if (rectangle.filled) {
            Gdiplus::SolidBrush brush(ToGdiplus(pictures::SchemeColour(rectangle.fill, scheme_)));
            graphics_.FillRectangle(&brush, area);
        }
        // Drawn after the fill so that it lies on top. The pen is centred on the edge: an outline
        // 2 wide reaches 1 outside the rectangle.
        if (rectangle.outlined) {
            Gdiplus::Pen pen(ToGdiplus(pictures::SchemeColour(rectangle.outline, scheme_)), Real(rectangle.outlineWidth));
            graphics_.DrawRectangle(&pen, area);
        }
    }

    void operator()(const pictures::Polyline& line) {
        std::vector<PointF> points;
        for (const pictures::PolylinePart& part : line.parts) {
            // A line needs two points; a part with fewer draws nothing.
            if (part.points.size() < 2) {
                continue;
            }
            Gdiplus::Pen pen(ToGdiplus(pictures::SchemeColour(part.colour, scheme_)), Real(line.width));
            if (line.dashed) {
                // GDI+ counts dashes in pen widths; the model, like SVG, in pixels.
                const std::array<REAL, 2> dashes {Real(5.0 / line.width), Real(3.0 / line.width)};
                pen.SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
                pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
            } else {
                // Round ends cover the joint where one part starts at the point at which another
                // stops, as each part is a line of its own.
                pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
            }
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            points.clear();
            points.reserve(part.points.size());
            for (const pictures::Point& point : part.points) {
                points.push_back(ToGdiplus(point));
            }
            graphics_.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
        }
    }

    void operator()(const pictures::Marker& marker) {
        const REAL x = Real(marker.centre.x);
        const REAL y = Real(marker.centre.y);
        // The position is the marker's centre, so shapes reach half the size each way.
        const REAL half = Real(marker.size / 2.0);
        Gdiplus::SolidBrush brush(ToGdiplus(pictures::SchemeColour(marker.fill, scheme_)));
        Gdiplus::Pen pen(ToGdiplus(pictures::SchemeColour(marker.outline, scheme_)), Real(marker.outlineWidth));
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        // These two have GDI+ calls of their own and return early; the other shapes are drawn as
        // polygons from their corners.
        if (marker.shape == pictures::MarkerShape::Circle || marker.shape == pictures::MarkerShape::Square) {
            const RectF box(x - half, y - half, Real(marker.size), Real(marker.size));
            if (marker.shape == pictures::MarkerShape::Circle) {
                if (marker.filled) {
                    graphics_.FillEllipse(&brush, box);
                }
                graphics_.DrawEllipse(&pen, box);
            } else {
                if (marker.filled) {
                    graphics_.FillRectangle(&brush, box);
                }
                graphics_.DrawRectangle(&pen, box);
            }
            return;
        }
        std::vector<PointF> corners;
        switch (marker.shape) {
        case pictures::MarkerShape::Diamond:
            // Clockwise from the top: size 8 at (10, 10) gives (10, 6), (14, 10), (10, 14) and (6,
            // 10).
            corners = {{x, y - half}, {x + half, y}, {x, y + half}, {x - half, y}};
            break;
        case pictures::MarkerShape::TriangleDown:
            corners = {{x - half, y - half}, {x + half, y - half}, {x, y + half}};
            break;
        case pictures::MarkerShape::TriangleUp:
            corners = {{x, y - half}, {x + half, y + half}, {x - half, y + half}};
            break;
        case pictures::MarkerShape::Circle:
        case pictures::MarkerShape::Square:
            break;
        }
        if (marker.filled) {
            graphics_.FillPolygon(&brush, corners.data(), static_cast<INT>(corners.size()));
        }
        graphics_.DrawPolygon(&pen, corners.data(), static_cast<INT>(corners.size()));
    }

    void operator()(const pictures::Text& text) {
        const std::wstring words = Widened(text.utf8, CP_UTF8);
        if (words.empty()) {
            return;
        }
        const Gdiplus::FontFamily& family = fonts_.Family();
        const INT style = text.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
        const Gdiplus::Font font(&family, Real(text.size), style, Gdiplus::UnitPixel);
        // The model's position is on the baseline; GDI+ places the top of the
        // line's cell.
        const double ascent = text.size * family.GetCellAscent(style) / family.GetEmHeight(style);
        double x = text.position.x;
        // Text anchored at its start needs no measuring. Otherwise x moves left by half or all of
        // the width: at x = 100, a text 40 wide starts at 80 for Middle and at 60 for the
        // remaining anchor.
        if (text.anchor != pictures::TextAnchor::Start) {
            RectF bounds;
            graphics_.MeasureString(words.c_str(), static_cast<INT>(words.size()), &font, PointF(0, 0), &format_,
                                    &bounds);
            x -= text.anchor == pictures::TextAnchor::Middle ? bounds.Width / 2.0 : bounds.Width;
        }
        Gdiplus::SolidBrush brush(ToGdiplus(pictures::SchemeColour(text.colour, scheme_)));
        graphics_.DrawString(words.c_str(), static_cast<INT>(words.size()), &font,
                             PointF(Real(x), Real(text.position.y - ascent)), &format_, &brush);
    }

private:
    Gdiplus::Graphics& graphics_;
    const pictures::PictureColours& scheme_;
    TextFonts fonts_;
    // The typographic format adds no padding around the text, so measured widths and drawn
    // positions agree with the model's.
    Gdiplus::StringFormat format_ {Gdiplus::StringFormat::GenericTypographic()};
};

// The class identifier of GDI+'s PNG encoder.
bool PngEncoder(CLSID& encoder) {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || count == 0) {
        return false;
    }
    // Sized by the bytes GDI+ asks for, not by count: the strings the entries point to, MimeType
    // among them, are stored in the same buffer after the array.
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) {
        return false;
    }
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType != nullptr && std::wstring_view(codecs[i].MimeType) == L"image/png") {
            // Copied out, as the entries go with the buffer.
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

// The search runs at the first call only and its result, "" included, is kept. Names are tried in
// the model's order, and the reference stays valid for the rest of the process.
const std::wstring& PictureFontFamily() {
    static const std::wstring chosen = [] {
        for (const char* name : pictures::kFontFamilies) {
            const std::wstring wide = Widened(name, CP_ACP);
            const Gdiplus::FontFamily family(wide.c_str());
            if (family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable()) {
                return wide;
            }
        }
        return std::wstring();
    }();
    return chosen;
}

void PaintPicture(Gdiplus::Graphics& graphics, const pictures::Picture& picture,
                  const pictures::PictureColours& scheme) {
    // The modes set below are put back at the end, so the caller's graphics keeps its own; a
    // transform already set, such as RenderPicture's scaling, stays in force while painting.
    const Gdiplus::GraphicsState saved = graphics.Save();
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pixel edges at whole numbers, as in the model (and SVG): a one-pixel
    // line at y + 0.5 covers one row.
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Painter painter(graphics, scheme);
    for (const pictures::Item& item : picture.items) {
        std::visit(painter, item);
    }
    graphics.Restore(saved);
}

namespace {

// Whether GDI+ smooths the edges of a diagonal line on a transparent bitmap.
bool GdiplusSmoothsEdges() {
    Gdiplus::Bitmap probe(16, 16, PixelFormat32bppPARGB);
    {
        // The graphics is destroyed at the end of this block, so the line is finished before the
        // pixels are read.
        Gdiplus::Graphics graphics(&probe);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 2.0f);
        graphics.DrawLine(&pen, 1.0f, 2.0f, 15.0f, 11.0f);
    }
    for (INT y = 0; y < 16; ++y) {
        for (INT x = 0; x < 16; ++x) {
            Gdiplus::Color colour;
            probe.GetPixel(x, y, &colour);
            // On a clear ground an unsmoothed opaque line leaves only alpha 0 or 255; one value in
            // between proves smoothing.
            if (colour.GetA() != 0 && colour.GetA() != 255) {
                return true;
            }
        }
    }
    return false;
}

// The largest drawing made for one picture, in pixels: beyond it the picture
// is drawn at a smaller factor.
constexpr double kMaxDrawnPixels = 40e6;

}  // namespace

// Probed at the first call only; later pictures reuse the answer.
int SupersamplingFactor() {
    static const int factor = GdiplusSmoothsEdges() ? 1 : 3;
    return factor;
}

PictureLayer RenderPicture(const pictures::Picture& picture, int width, int height,
                           const pictures::PictureColours& scheme) {
    PictureLayer layer;
    // Negative sizes count as 0, and an empty layer comes back undrawn; CompositeOver then does
    // nothing with it.
    layer.width = std::max(width, 0);
    layer.height = std::max(height, 0);
    layer.pixels.assign(static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height), 0u);
    if (layer.pixels.empty()) {
        return layer;
    }
    int factor = SupersamplingFactor();
    // Computed in double, as the product could overflow an int. A picture of 3000 x 2000 needs 54
    // million pixels at factor 3, over the limit, but 24 million at factor 2. Factor 1 is accepted
    // at any size.
    while (factor > 1 && static_cast<double>(layer.width) * layer.height * factor * factor > kMaxDrawnPixels) {
        --factor;
    }
    if (factor == 1) {
        // The bitmap draws straight into the layer's own memory, without a copy; a stride of width
        // * 4 leaves no gap between rows.
        Gdiplus::Bitmap image(layer.width, layer.height, layer.width * 4, PixelFormat32bppPARGB,
                              reinterpret_cast<BYTE*>(layer.pixels.data()));
        Gdiplus::Graphics graphics(&image);
        PaintPicture(graphics, picture, scheme);
        return layer;
    }
    // Drawn `factor` times larger, each pixel then the mean of its block of
    // factor x factor: the share of the pixel each shape covers.
    const int drawnWidth = layer.width * factor;
    const int drawnHeight = layer.height * factor;
    std::vector<std::uint32_t> drawn(static_cast<std::size_t>(drawnWidth) * static_cast<std::size_t>(drawnHeight), 0u);
    {
        Gdiplus::Bitmap image(drawnWidth, drawnHeight, drawnWidth * 4, PixelFormat32bppPARGB,
                              reinterpret_cast<BYTE*>(drawn.data()));
        Gdiplus::Graphics graphics(&image);
        // Item positions, line widths and text all grow by the factor, so Painter works in the
        // picture's own units either way.
        graphics.ScaleTransform(static_cast<REAL>(factor), static_cast<REAL>(factor));
        PaintPicture(graphics, picture, scheme);
    }
    const unsigned blockSize = static_cast<unsigned>(factor * factor);
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            // Colours are premultiplied, so the channels can be averaged separately: clear samples
            // add no colour to an edge.
            std::array<unsigned, 4> sums {};
            for (int dy = 0; dy < factor; ++dy) {
                const std::uint32_t* row =
                    drawn.data() + static_cast<std::size_t>(y * factor + dy) * static_cast<std::size_t>(drawnWidth);
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint32_t pixel = row[x * factor + dx];
                    for (unsigned channel = 0; channel < 4; ++channel) {
                        sums[channel] += (pixel >> (channel * 8)) & 0xFFu;
                    }
                }
            }
            std::uint32_t mean = 0;
            for (unsigned channel = 0; channel < 4; ++channel) {
                // Half a block is added to round to nearest. With factor 3, four opaque samples of
                // nine give alpha (1020 + 4) / 9 = 113.
                mean |= ((sums[channel] + blockSize / 2) / blockSize) << (channel * 8);
            }
            layer.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(layer.width) +
                         static_cast<std::size_t>(x)] = mean;
        }
    }
    return layer;
}

void CompositeOver(const PictureLayer& layer, std::uint32_t* target) {
    for (std::size_t i = 0; i < layer.pixels.size(); ++i) {
        const std::uint32_t source = layer.pixels[i];
        const unsigned alpha = source >> 24;
        // Clear and opaque pixels, the bulk of a typical picture, skip the arithmetic below.
        if (alpha == 0) {
            continue;
        }
        if (alpha == 255) {
            target[i] = source;
            continue;
        }
        // Premultiplied "source over": each channel plus the target's share
        // the source leaves uncovered.
        std::uint32_t result = 0;
        for (unsigned channel = 0; channel < 4; ++channel) {
            const unsigned shift = channel * 8;
            const unsigned top = (source >> shift) & 0xFFu;
            const unsigned below = (target[i] >> shift) & 0xFFu;
            // Adding 127 rounds the division. A source of 100 at alpha 100 over 255 gives 100 +
            // 155 = 255, and an opaque target likewise keeps alpha 255. The cap stops a channel
            // from spilling into the next.
            result |= std::min(255u, top + (below * (255u - alpha) + 127u) / 255u) << shift;
        }
        target[i] = result;
    }
}

std::optional<std::string> EncodePicturePng(const pictures::Picture& picture) {
    CLSID encoder {};
    if (!PngEncoder(encoder) || picture.width <= 0 || picture.height <= 0) {
        return std::nullopt;
    }
    // Starting from opaque white makes every pixel of the file opaque. The image below uses this
    // memory directly, so it must outlive the image.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
                                      0xFFFFFFFFu);
    CompositeOver(RenderPicture(picture, picture.width, picture.height), pixels.data());
    Gdiplus::Bitmap image(picture.width, picture.height, picture.width * 4, PixelFormat32bppPARGB,
                          reinterpret_cast<BYTE*>(pixels.data()));
    if (image.GetLastStatus() != Gdiplus::Ok) {
        return std::nullopt;
    }
    // A stream in memory, released with its memory at the end.
    IStream* stream = nullptr;
    if (::CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK || stream == nullptr) {
        return std::nullopt;
    }
    // Releases the stream on each return below, failed or not.
    const std::unique_ptr<IStream, void (*)(IStream*)> owned(stream, [](IStream* s) { s->Release(); });
    if (image.Save(stream, &encoder, nullptr) != Gdiplus::Ok) {
        return std::nullopt;
    }
    ULARGE_INTEGER end {};
    // The end position gives the size of the file. Saving and this seek leave the stream at its
    // end, so it is rewound before reading; sizes beyond 31 bits are refused.
    if (stream->Seek(LARGE_INTEGER {}, STREAM_SEEK_END, &end) != S_OK || end.QuadPart > 0x7FFFFFFFu ||
        stream->Seek(LARGE_INTEGER {}, STREAM_SEEK_SET, nullptr) != S_OK) {
        return std::nullopt;
    }
    std::string png(static_cast<std::size_t>(end.QuadPart), '\0');
    ULONG read = 0;
    // A short read counts as a failure, so a truncated file is never returned.
    if (stream->Read(png.data(), static_cast<ULONG>(png.size()), &read) != S_OK || read != png.size()) {
        return std::nullopt;
    }
    return png;
}

}  // namespace kolvari::win32
