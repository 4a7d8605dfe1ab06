/*
 * Keeps a picture as 32-bit pixels that this code fills directly and GDI copies to a window. Draw
 * and DrawOver both end in Paint, which lays RenderPicture's layer over what the pixels already
 * hold: a plain ground for Draw, another canvas for DrawOver. Show and ShowScaled only read the
 * bitmap, so a canvas drawn once can be shown many times.
 */
#include "ui/win32/picture_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "ui/win32/picture_painter.h"

namespace kolvari::win32 {

PictureCanvas::PictureCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first, as GDI+ lays out its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The bitmap owns the memory behind bits_, which stays valid until the destructor deletes the
    // bitmap. Rows of 32-bit pixels need no padding, so pixel (x, y) is at y * width + x.
    bitmap_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_ == nullptr || bits_ == nullptr) {
        throw std::runtime_error("Not enough memory for a picture of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    }
}

PictureCanvas::~PictureCanvas() { ::DeleteObject(bitmap_); }

void PictureCanvas::Paint(const pictures::Picture& picture, bool clear, const pictures::PictureColours& scheme) {
    auto* pixels = static_cast<std::uint32_t*>(bits_);
    if (clear) {
        const pictures::Colour ground = scheme.plot;
        // Alpha is 255 so that the canvas stays opaque under CompositeOver; red 0x12, green 0x34
        // and blue 0x56 give 0xFF123456.
        const std::uint32_t pixel = 0xFF000000u | (std::uint32_t {ground.red} << 16) |
                                    (std::uint32_t {ground.green} << 8) | std::uint32_t {ground.blue};
        std::fill_n(pixels, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), pixel);
    }
    CompositeOver(RenderPicture(picture, width_, height_, scheme), pixels);
}

void PictureCanvas::Draw(const pictures::Picture& picture, const pictures::PictureColours& scheme) {
    Paint(picture, true, scheme);
}

void PictureCanvas::DrawOver(const PictureCanvas& other, const pictures::Picture& picture,
                             const pictures::PictureColours& scheme) {
    if (other.width_ != width_ || other.height_ != height_) {
        throw std::logic_error("Pictures of different sizes");
    }
    std::memcpy(bits_, other.bits_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    Paint(picture, false, scheme);
}

void PictureCanvas::Show(HDC target) const {
    HDC memory = ::CreateCompatibleDC(target);
    // A bitmap can be in only one device context at a time, so the old one is selected back before
    // the context goes.
    HGDIOBJ old = ::SelectObject(memory, bitmap_);
    ::BitBlt(target, 0, 0, width_, height_, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

void PictureCanvas::ShowScaled(HDC target, int width, int height) const {
    HDC memory = ::CreateCompatibleDC(target);
    HGDIOBJ old = ::SelectObject(memory, bitmap_);
    // Whole pixels: quick, and no line comes out twice.
    ::SetStretchBltMode(target, COLORONCOLOR);
    ::StretchBlt(target, 0, 0, width, height, memory, 0, 0, width_, height_, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

}  // namespace kolvari::win32
