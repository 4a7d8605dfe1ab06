/*
 * Turns the light colours that pictures are built in into those of a window's scheme, and measures
 * how well colours stand apart. Each scheme is a full PictureColours; SchemeColour recognises a
 * light colour by its exact value and returns the same field of the scheme passed in. Contrast
 * rests on one chain, Linear to RelativeLuminance to ContrastRatio, which also decides the
 * high-contrast fallbacks. Nothing here keeps state between calls. A new field of PictureColours
 * has to be added to the three scheme functions and to SchemeColour, and to ColourUses if it must
 * stand out.
 */
#include "pictures/picture_schemes.h"

#include <algorithm>
#include <cmath>

#include "pictures/picture_style.h"

namespace kolvari::pictures {
namespace {

// Undoes the sRGB gamma of one channel, giving 0 to 1. Channels up to 10 (10 / 255 = 0.0392) take
// the straight segment, brighter ones the power curve.
double Linear(std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

// Filled by position, so the order must be that of PictureColours' fields; two swapped colours
// would still compile.
PictureColours LightColours() {
    return {kBackground,      kWhite,           kGridColour,          kAxisColour,       kTextColour,
            kSpeedColour,     kSpikeColour,     kStartColour,         kCheckpointColour, kFinishColour,
            kDistanceBreakColour, kSpeedBreakColour, kRunColour,      kCursorLineColour, kCursorOutlineColour};
}

PictureColours DarkColours() {
    return {{32, 33, 36},    {22, 22, 24},    {64, 64, 68},    {165, 165, 165}, {232, 232, 232},
            {110, 168, 240}, {150, 150, 150}, {88, 200, 88},   {240, 180, 40},  {232, 232, 232},
            {255, 112, 104}, {208, 144, 240}, {255, 152, 64},  {190, 190, 190}, {236, 236, 236}};
}

PictureColours HighContrastColours(const SystemColours& system) {
    // A system colour that falls short on the window is replaced by the
    // window's text colour, which a high-contrast scheme always sets apart.
    const auto pick = [&](Colour wanted, double contrast) {
        // For example, pure blue on a black window reaches only (0.0722 + 0.05) / 0.05 = 2.4, so
        // even a line falls back to the text colour.
        return ContrastRatio(wanted, system.window) >= contrast ? wanted : system.windowText;
    };
    PictureColours colours;
    colours.background = system.window;
    colours.plot = system.window;
    // Taken without a contrast check, unlike the spike's use of the same grey.
    colours.grid = system.grayText;
    colours.axis = system.windowText;
    colours.text = system.windowText;
    // The speed line and the marks' words share their mark's colour.
    colours.speed = pick(system.hotLight, kTextContrast);
    colours.spike = pick(system.grayText, kLineContrast);
    colours.start = pick(system.highlight, kTextContrast);
    colours.checkpoint = pick(system.hotLight, kTextContrast);
    colours.finish = system.windowText;
    // The lower limit lets a highlight of, say, 3.5:1 stay here while the start and the run, which
    // also colour words, turn to the window's text colour.
    colours.distanceBreak = pick(system.highlight, kLineContrast);
    colours.speedBreak = pick(system.hotLight, kLineContrast);
    colours.run = pick(system.highlight, kTextContrast);
    colours.cursorLine = system.windowText;
    colours.cursorOutline = system.windowText;
    return colours;
}

// Expects a colour not yet converted: a black high-contrast ground passed in again would match the
// finish's black.
Colour SchemeColour(Colour light, const PictureColours& scheme) {
    // The light scheme's colours are all different but the finish's black
    // and the reference's blue, which share their counterparts too.
    if (light == kBackground) return scheme.background;
    if (light == kWhite) return scheme.plot;
    if (light == kGridColour) return scheme.grid;
    if (light == kAxisColour) return scheme.axis;
    if (light == kTextColour) return scheme.text;
    if (light == kSpeedColour) return scheme.speed;
    if (light == kSpikeColour) return scheme.spike;
    if (light == kStartColour) return scheme.start;
    if (light == kCheckpointColour) return scheme.checkpoint;
    if (light == kFinishColour) return scheme.finish;
    if (light == kDistanceBreakColour) return scheme.distanceBreak;
    if (light == kSpeedBreakColour) return scheme.speedBreak;
    if (light == kRunColour) return scheme.run;
    if (light == kCursorLineColour) return scheme.cursorLine;
    if (light == kCursorOutlineColour) return scheme.cursorOutline;
    return light;
}

// Near 0.18 black and white text contrast about equally with the ground (roughly 4.6:1); below it
// white reads better.
bool IsDark(Colour windowGround) { return RelativeLuminance(windowGround) < 0.18; }

double RelativeLuminance(Colour colour) {
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Colour a, Colour b) {
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    // The order of the arguments does not matter. Black on white gives 1.05 / 0.05 = 21, equal
    // colours 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

std::vector<ColourUse> ColourUses(const PictureColours& s) {
    // The grid is left out: it is a faint aid under the lines, not a line
    // to be read on its own.
    return {
        {"title, axis labels and legend on the ground", s.text, s.background, true},
        {"message and words on the plot", s.text, s.plot, true},
        {"start word", s.start, s.plot, true},
        {"checkpoint word", s.checkpoint, s.plot, true},
        {"finish word", s.finish, s.plot, true},
        {"reference's words", s.speed, s.plot, true},
        {"compared run's words", s.run, s.plot, true},
        {"reference's name on the ground", s.speed, s.background, true},
        {"compared run's name on the ground", s.run, s.background, true},
        {"plot frame and ticks on the plot", s.axis, s.plot, false},
        {"plot frame on the ground", s.axis, s.background, false},
        {"speed line", s.speed, s.plot, false},
        {"spike", s.spike, s.plot, false},
        {"start line and mark", s.start, s.plot, false},
        {"checkpoint line and mark", s.checkpoint, s.plot, false},
        {"finish line and mark", s.finish, s.plot, false},
        {"distance break", s.distanceBreak, s.plot, false},
        {"speed break", s.speedBreak, s.plot, false},
        {"compared run's line", s.run, s.plot, false},
        {"read-out line", s.cursorLine, s.plot, false},
        {"read-out ring", s.cursorOutline, s.plot, false},
    };
}

}  // namespace kolvari::pictures
