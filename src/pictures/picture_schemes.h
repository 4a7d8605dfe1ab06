#pragma once

#include <optional>
#include <vector>

#include "pictures/picture_model.h"

namespace kolvari::pictures {

// The pictures in the window's colour scheme. The pictures are built in the
// light colours of picture_style.h (the saved SVG and PNG files keep them);
// a window that shows a dark or a high-contrast scheme paints each colour as
// its scheme's counterpart (SchemeColour), so the layout stays one.
struct PictureColours {
    Colour background;      // around the plot, under the legend and the title
    Colour plot;            // the plot's ground; the white rings and marks' outlines
    Colour grid;
    Colour axis;            // the plot's frame and the axes' ticks
    Colour text;            // titles, axis labels, the legend
    Colour speed;           // the speed line, the reference's line and words
    Colour spike;
    Colour start;
    Colour checkpoint;
    Colour finish;
    Colour distanceBreak;
    Colour speedBreak;
    Colour run;             // the run compared with the reference
    Colour cursorLine;
    Colour cursorOutline;
};

// What the pictures are built in.
PictureColours LightColours();
// For a window whose palette is dark.
PictureColours DarkColours();

// The colours a high-contrast scheme of the system offers.
struct SystemColours {
    Colour window;
    Colour windowText;
    Colour highlight;   // selected items
    Colour hotLight;    // links
    Colour grayText;    // disabled text
};
// The pictures in the system's high-contrast colours: the marks in its
// highlight and link colours where those stand out from the window, its text
// colour where they do not.
PictureColours HighContrastColours(const SystemColours& system);

// The colour `light` (one of LightColours') is painted in under `scheme`;
// a colour the light scheme does not name (the route's speed bands) is
// painted as it stands.
Colour SchemeColour(Colour light, const PictureColours& scheme);

// Whether a palette's window ground is dark, so DarkColours fit it.
bool IsDark(Colour windowGround);

// WCAG 2.1 relative luminance of `colour`, and the contrast ratio of two
// colours (1 ... 21).
double RelativeLuminance(Colour colour);
double ContrastRatio(Colour a, Colour b);

// What each colour of a scheme is drawn on and must stand out from: words
// 4.5:1, lines and marks 3:1.
struct ColourUse {
    const char* name;
    Colour colour;
    Colour ground;
    bool isText;
};
std::vector<ColourUse> ColourUses(const PictureColours& scheme);

// Words need this contrast against their ground, lines and marks this.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLineContrast = 3.0;

}  // namespace kolvari::pictures
