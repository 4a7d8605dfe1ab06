#pragma once

#include "pictures/picture_model.h"
#include "pictures/picture_schemes.h"
#include "ui/win32/gdiplus_api.h"

namespace kolvari::win32 {

// A picture in memory (a 32-bit DIB section), drawn anti-aliased by
// RenderPicture and shown on a window's device context in one piece.
class PictureCanvas {
public:
    // Throws std::runtime_error when the memory cannot be had.
    PictureCanvas(int width, int height);
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The plot's ground all over, then `picture`, in `scheme`'s colours.
    void Draw(const pictures::Picture& picture, const pictures::PictureColours& scheme = pictures::LightColours());
    // The pixels of `other` (of the same size), then `picture` over them.
    void DrawOver(const PictureCanvas& other, const pictures::Picture& picture,
                  const pictures::PictureColours& scheme = pictures::LightColours());
    // Copies the canvas to (0, 0) of `target`.
    void Show(HDC target) const;
    // Copies it scaled to `width` x `height` at (0, 0) of `target`.
    void ShowScaled(HDC target, int width, int height) const;

private:
    void Paint(const pictures::Picture& picture, bool clear, const pictures::PictureColours& scheme);

    int width_;
    int height_;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
};

}  // namespace kolvari::win32
