// The SVG writer: one element per item, the class names and data attributes
// other tools rely on, and text that stays well-formed XML.
#include <string>

#include <gtest/gtest.h>

#include "pictures/svg_writer.h"
#include "pictures/picture_queries.h"

namespace kolvari::pictures {
namespace {

using testing::Occurrences;

// An empty picture of 300 by 200, to which each test adds just the items it checks.
Picture Small() {
    Picture picture;
    picture.width = 300;
    picture.height = 200;
    return picture;
}

TEST(SvgWriter, DocumentHasSizeViewBoxAndFontList) {
    const std::string svg = PictureToSvg(Small());
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // document begins. The font list is compared up to its first name only.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "width=\"300\" height=\"200\" viewBox=\"0 0 300 200\" font-family=\"DejaVu Sans, ",
                        0),
              0u)
        << svg;
    // The closing tag and its newline are seven characters.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// Covers a marker drawn as a circle, one drawn as a path, and a line. The last value of each
// Semantics is the number of the run.
TEST(SvgWriter, EachMarkIsOneElementWithClassAndTick) {
    Picture picture = Small();
    Marker start;
    start.meaning = Semantics {Role::Start, true, 342, 1};
    start.centre = {10.25, 20.0};
    start.size = 8.0;
    start.fill = {44, 160, 44};
    picture.items.emplace_back(start);
    Marker jump;
    jump.meaning = Semantics {Role::DistanceBreak, true, 1200, 1};
    jump.shape = MarkerShape::TriangleDown;
    jump.centre = {50.0, 6.0};
    jump.size = 10.0;
    jump.fill = {214, 39, 40};
    picture.items.emplace_back(jump);
    Polyline finish;
    finish.meaning = Semantics {Role::Finish, true, 9000, 1};
    finish.parts.push_back({{0, 0, 0}, {{100.0, 10.0}, {100.0, 190.0}}});
    picture.items.emplace_back(finish);

    const std::string svg = PictureToSvg(picture);
    // Size is the full width, so 8 gives a radius of 4. Coordinates have at most one decimal:
    // 10.25 becomes 10.2, and 20.0 loses its zero.
    EXPECT_NE(svg.find("<circle class=\"start\" data-tick=\"342\" cx=\"10.2\" cy=\"20\" r=\"4\" fill=\"#2ca02c\" "
                       "stroke=\"#000000\" stroke-width=\"1\"/>\n"),
              std::string::npos)
        << svg;
    // The triangle reaches half its size, 5, each way from the centre (50, 6): x from 45 to 55, y
    // from 1 to 11, with the tip at the bottom.
    EXPECT_NE(svg.find("<path class=\"distance-break\" data-tick=\"1200\" d=\"M45 1L55 1 50 11Z\" fill=\"#d62728\""),
              std::string::npos)
        << svg;
    // A line of a single part needs no group, so class and tick stand on the path itself.
    EXPECT_NE(svg.find("<path class=\"finish\" data-tick=\"9000\" fill=\"none\" stroke-width=\"1\" "
                       "stroke-linejoin=\"round\" stroke-linecap=\"round\" stroke=\"#000000\" d=\"M100 10L100 190\"/>"),
              std::string::npos)
        << svg;
    // Items of run 1 carry no run attribute; the next test shows the one for run 2.
    EXPECT_EQ(Occurrences(svg, "data-run"), 0u);
}

TEST(SvgWriter, SecondRunCarriesDataRun) {
    Picture picture = Small();
    Marker mark;
    mark.meaning = Semantics {Role::SpeedBreak, true, 77, 2};
    mark.shape = MarkerShape::Diamond;
    picture.items.emplace_back(mark);
    EXPECT_NE(PictureToSvg(picture).find("class=\"speed-break\" data-tick=\"77\" data-run=\"2\""), std::string::npos);
}

TEST(SvgWriter, PolylineOfSeveralColoursIsOneGroupWithAPathPerColour) {
    Picture picture = Small();
    Polyline route;
    route.meaning.role = Role::Route;
    route.width = 2.0;
    // Red, blue, red: the third part has the first one's colour and must join its path as a second
    // M section, giving two paths, not three. Paths come in the order in which their colours first
    // appear.
    route.parts.push_back({{255, 0, 0}, {{0, 0}, {1, 1}}});
    route.parts.push_back({{0, 0, 255}, {{1, 1}, {2, 2}}});
    route.parts.push_back({{255, 0, 0}, {{5, 5}, {6, 6}, {7, 7}}});
    picture.items.emplace_back(route);
    const std::string svg = PictureToSvg(picture);
    EXPECT_NE(svg.find("<g class=\"route\" fill=\"none\" stroke-width=\"2\" stroke-linejoin=\"round\" "
                       "stroke-linecap=\"round\">\n"
                       "<path stroke=\"#ff0000\" d=\"M0 0L1 1 M5 5L6 6 7 7\"/>\n"
                       "<path stroke=\"#0000ff\" d=\"M1 1L2 2\"/>\n"
                       "</g>\n"),
              std::string::npos)
        << svg;
    // The class stands on the group alone, so a search by class finds the route once however many
    // colours it has.
    EXPECT_EQ(Occurrences(svg, "class=\"route\""), 1u);
}

TEST(SvgWriter, TextIsEscapedAndControlCharactersReplaced) {
    Picture picture = Small();
    Text text;
    text.meaning.role = Role::Title;
    text.position = {12.0, 22.0};
    // Markup characters become entities. The control character 01 is not allowed in XML 1.0 even
    // as a reference, so U+FFFD (EF BF BD) replaces it, while the two bytes of the UTF-8 letter
    // pass unchanged.
    text.utf8 = "A & B <\"C\"> \x01 Zo\xC3\xAB";
    text.size = 15.0;
    text.bold = true;
    text.anchor = TextAnchor::Middle;
    picture.items.emplace_back(text);
    EXPECT_NE(PictureToSvg(picture).find("<text class=\"title\" x=\"12\" y=\"22\" font-size=\"15\" "
                                         "font-weight=\"bold\" text-anchor=\"middle\" fill=\"#000000\">"
                                         "A &amp; B &lt;&quot;C&quot;&gt; \xEF\xBF\xBD Zo\xC3\xAB</text>\n"),
              std::string::npos);
}

TEST(SvgWriter, RectangleWithOutlineOnly) {
    Picture picture = Small();
    Rectangle frame;
    frame.meaning.role = Role::PlotArea;
    frame.left = 54.0;
    frame.top = 60.5;
    frame.width = 200.0;
    frame.height = 100.0;
    // Without a fill the attribute must say none, because SVG fills shapes with black by default.
    // The outline's 90 is 5a in hexadecimal.
    frame.filled = false;
    frame.outlined = true;
    frame.outline = {90, 90, 90};
    picture.items.emplace_back(frame);
    EXPECT_NE(PictureToSvg(picture).find("<rect class=\"plot-area\" x=\"54\" y=\"60.5\" width=\"200\" height=\"100\" "
                                         "fill=\"none\" stroke=\"#5a5a5a\" stroke-width=\"1\"/>\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kolvari::pictures
