/*
 * Asks Windows for the contrast setting anew on each call, so a changed scheme shows only once the
 * colours are fetched again.
 */
#include "ui/win32/system_scheme.h"

#include "ui/win32/win32_api.h"

namespace kolvari::win32 {
namespace {

pictures::Colour SystemColour(int index) {
    const COLORREF colour = ::GetSysColor(index);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

pictures::PictureColours SystemPictureColours() {
    HIGHCONTRASTA contrast {};
    // The query needs cbSize filled in beforehand; a failed query counts as no high contrast and
    // gives the light colours.
    contrast.cbSize = sizeof(contrast);
    if (::SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) == FALSE ||
        (contrast.dwFlags & HCF_HIGHCONTRASTON) == 0) {
        return pictures::LightColours();
    }
    return pictures::HighContrastColours({SystemColour(COLOR_WINDOW), SystemColour(COLOR_WINDOWTEXT),
                                          SystemColour(COLOR_HIGHLIGHT), SystemColour(COLOR_HOTLIGHT),
                                          SystemColour(COLOR_GRAYTEXT)});
}

}  // namespace kolvari::win32
