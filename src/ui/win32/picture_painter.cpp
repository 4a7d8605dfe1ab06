#include "ui/win32/picture_painter.h"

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

Gdiplus::Color ToGdiplus(pictures::Colour colour) { return Gdiplus::Color(255, colour.red, colour.green, colour.blue); }

PointF ToGdiplus(pictures::Point point) { return PointF(Real(point.x), Real(point.y)); }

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
        if (family_ == nullptr || family_->GetLastStatus() != Gdiplus::Ok) {
            family_ = Gdiplus::FontFamily::GenericSansSerif();
        }
    }

    const Gdiplus::FontFamily& Family() const { return *family_; }

private:
    std::unique_ptr<Gdiplus::FontFamily> own_;
    const Gdiplus::FontFamily* family_ = nullptr;
};

class Painter {
public:
    explicit Painter(Gdiplus::Graphics& graphics) : graphics_(graphics) {
        format_.SetFormatFlags(format_.GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                               Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
    }

    void operator()(const pictures::Rectangle& rectangle) {
        const RectF area(Real(rectangle.left), Real(rectangle.top), Real(rectangle.width), Real(rectangle.height));
        if (rectangle.filled) {
            Gdiplus::SolidBrush brush(ToGdiplus(rectangle.fill));
            graphics_.FillRectangle(&brush, area);
        }
        if (rectangle.outlined) {
            Gdiplus::Pen pen(ToGdiplus(rectangle.outline), Real(rectangle.outlineWidth));
            graphics_.DrawRectangle(&pen, area);
        }
    }

    void operator()(const pictures::Polyline& line) {
        std::vector<PointF> points;
        for (const pictures::PolylinePart& part : line.parts) {
            if (part.points.size() < 2) {
                continue;
            }
            Gdiplus::Pen pen(ToGdiplus(part.colour), Real(line.width));
            if (line.dashed) {
                // GDI+ counts dashes in pen widths; the model, like SVG, in pixels.
                const std::array<REAL, 2> dashes {Real(5.0 / line.width), Real(3.0 / line.width)};
                pen.SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
                pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
            } else {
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
        const REAL half = Real(marker.size / 2.0);
        Gdiplus::SolidBrush brush(ToGdiplus(marker.fill));
        Gdiplus::Pen pen(ToGdiplus(marker.outline), Real(marker.outlineWidth));
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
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
        if (text.anchor != pictures::TextAnchor::Start) {
            RectF bounds;
            graphics_.MeasureString(words.c_str(), static_cast<INT>(words.size()), &font, PointF(0, 0), &format_,
                                    &bounds);
            x -= text.anchor == pictures::TextAnchor::Middle ? bounds.Width / 2.0 : bounds.Width;
        }
        Gdiplus::SolidBrush brush(ToGdiplus(text.colour));
        graphics_.DrawString(words.c_str(), static_cast<INT>(words.size()), &font,
                             PointF(Real(x), Real(text.position.y - ascent)), &format_, &brush);
    }

private:
    Gdiplus::Graphics& graphics_;
    TextFonts fonts_;
    Gdiplus::StringFormat format_ {Gdiplus::StringFormat::GenericTypographic()};
};

// The class identifier of GDI+'s PNG encoder.
bool PngEncoder(CLSID& encoder) {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || count == 0) {
        return false;
    }
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) {
        return false;
    }
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType != nullptr && std::wstring_view(codecs[i].MimeType) == L"image/png") {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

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

void PaintPicture(Gdiplus::Graphics& graphics, const pictures::Picture& picture) {
    const Gdiplus::GraphicsState saved = graphics.Save();
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pixel edges at whole numbers, as in the model (and SVG): a one-pixel
    // line at y + 0.5 covers one row.
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Painter painter(graphics);
    for (const pictures::Item& item : picture.items) {
        std::visit(painter, item);
    }
    graphics.Restore(saved);
}

bool WritePicturePng(const pictures::Picture& picture, const std::string& path) {
    CLSID encoder {};
    if (!PngEncoder(encoder) || picture.width <= 0 || picture.height <= 0) {
        return false;
    }
    Gdiplus::Bitmap image(picture.width, picture.height, PixelFormat32bppARGB);
    if (image.GetLastStatus() != Gdiplus::Ok) {
        return false;
    }
    {
        Gdiplus::Graphics graphics(&image);
        if (graphics.GetLastStatus() != Gdiplus::Ok) {
            return false;
        }
        graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
        PaintPicture(graphics, picture);
    }
    const std::wstring widePath = Widened(path, CP_ACP);
    return !widePath.empty() && image.Save(widePath.c_str(), &encoder, nullptr) == Gdiplus::Ok;
}

}  // namespace kolvari::win32
