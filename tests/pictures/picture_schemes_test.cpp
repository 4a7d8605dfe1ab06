// Every colour the pictures use stands out from what it is drawn on, in
// every scheme the windows paint them in (WCAG 2.1: words 4.5:1, lines and
// marks 3:1), and the schemes keep the layout: only the colours change.
#include "pictures/picture_schemes.h"

#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/picture_style.h"

namespace kolvari::pictures {
namespace {

struct NamedScheme {
    const char* name;
    PictureColours colours;
};

// The high-contrast themes Windows ships (Black, White, #1, #2) and one
// whose highlight and link colours melt into its window.
std::vector<NamedScheme> Schemes() {
    return {
        {"light", LightColours()},
        {"dark", DarkColours()},
        {"high contrast black",
         HighContrastColours({{0, 0, 0}, {255, 255, 255}, {26, 235, 255}, {255, 255, 0}, {63, 242, 63}})},
        {"high contrast white",
         HighContrastColours({{255, 255, 255}, {0, 0, 0}, {55, 0, 110}, {0, 0, 159}, {96, 0, 0}})},
        {"high contrast #1",
         HighContrastColours({{0, 0, 0}, {255, 255, 0}, {0, 128, 255}, {128, 128, 255}, {0, 255, 0}})},
        {"high contrast #2",
         HighContrastColours({{0, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 255}, {128, 128, 128}})},
        {"high contrast, highlight like the window",
         HighContrastColours({{0, 0, 0}, {255, 255, 255}, {10, 10, 10}, {30, 0, 30}, {20, 20, 20}})},
    };
}

TEST(PictureSchemesTest, EveryColourStandsOutFromItsGroundInEveryScheme) {
    for (const NamedScheme& scheme : Schemes()) {
        for (const ColourUse& use : ColourUses(scheme.colours)) {
            const double needed = use.isText ? kTextContrast : kLineContrast;
            EXPECT_GE(ContrastRatio(use.colour, use.ground), needed) << scheme.name << ": " << use.name;
        }
    }
}

TEST(PictureSchemesTest, ContrastRatioFollowsTheStandardsFigures) {
    struct Case {
        Colour a;
        Colour b;
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0},
        {{118, 118, 118}, {255, 255, 255}, 4.54},   // the lightest grey for words on white
        {{214, 151, 2}, {255, 255, 255}, 2.54},     // the old checkpoint colour
        {{44, 160, 44}, {255, 255, 255}, 3.40},     // the old start colour
        {{7, 7, 7}, {7, 7, 7}, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
    }
}

TEST(PictureSchemesTest, EachLightColourHasItsOwnCounterpart) {
    // Painting the light scheme in itself changes nothing; another scheme
    // maps every named colour, and leaves the speed bands as they are.
    const PictureColours light = LightColours();
    const PictureColours dark = DarkColours();
    const Colour named[] = {light.background, light.plot,   light.grid,          light.axis,       light.text,
                            light.speed,      light.spike,  light.start,         light.checkpoint, light.finish,
                            light.distanceBreak, light.speedBreak, light.run,    light.cursorLine, light.cursorOutline};
    const Colour mapped[] = {dark.background, dark.plot,   dark.grid,          dark.axis,       dark.text,
                             dark.speed,      dark.spike,  dark.start,         dark.checkpoint, dark.finish,
                             dark.distanceBreak, dark.speedBreak, dark.run,    dark.cursorLine, dark.cursorOutline};
    for (std::size_t i = 0; i < std::size(named); ++i) {
        EXPECT_EQ(SchemeColour(named[i], light), named[i]) << i;
        EXPECT_EQ(SchemeColour(named[i], dark), mapped[i]) << i;
    }
    const Colour band {254, 224, 68};
    EXPECT_EQ(SchemeColour(band, dark), band);
}

TEST(PictureSchemesTest, TellsADarkWindowFromALightOne) {
    struct Case {
        Colour ground;
        bool dark;
    };
    const Case cases[] = {
        {{255, 255, 255}, false}, {{239, 239, 239}, false}, {{53, 53, 53}, true},
        {{0, 0, 0}, true},        {{30, 30, 46}, true},     {{128, 128, 128}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDark(c.ground), c.dark) << int(c.ground.red);
    }
}

}  // namespace
}  // namespace kolvari::pictures
