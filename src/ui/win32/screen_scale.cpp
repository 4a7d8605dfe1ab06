/*
 * Reads the screen's vertical dots per inch and creates fonts by pixel height; the caller owns
 * each font returned.
 */
#include "ui/win32/screen_scale.h"

#include <stdexcept>
#include <string>

namespace kolvari::win32 {

int ScreenDotsPerInch() {
    HDC screen = ::GetDC(nullptr);
    int dotsPerInch = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : kLayoutDotsPerInch;
    if (screen != nullptr) {
        ::ReleaseDC(nullptr, screen);
    }
    return dotsPerInch > 0 ? dotsPerInch : kLayoutDotsPerInch;
}

HFONT MakeFont(const char* face, int pixels, bool bold, DWORD charset, DWORD pitchAndFamily) {
    // The minus sign asks for the em height; a positive number would mean the cell height,
    // internal leading included, and give smaller letters.
    HFONT font = ::CreateFontA(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, charset,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
    if (font == nullptr) {
        throw std::runtime_error(std::string("Cannot create the font ") + face);
    }
    return font;
}

}  // namespace kolvari::win32
