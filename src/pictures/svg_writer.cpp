/*
 * Writes a picture as SVG text by appending to one SvgText from the XML header to the closing tag.
 * PictureToSvg walks the items in order and hands each to the writer for its kind. Those writers
 * start a tag with Open, add attributes while it is still unfinished, and then close it
 * themselves. The order of calls is therefore the order of the markup, and an attribute written
 * after the closing bracket would end up as text.
 */
#include "pictures/svg_writer.h"

#include <string_view>
#include <vector>

#include "pictures/number_text.h"
#include "text/hex_digits.h"
#include "text/markup_text.h"

namespace kolvari::pictures {
namespace {

// The picture's markup. Its attribute values are all the writer's own
// (numbers, colours, class names), written as they stand; only the texts'
// characters come from elsewhere.
class SvgText : public MarkupWriter {
public:
    void Number(std::string_view name, double value) { RawAttribute(name, CoordinateText(value)); }
    void Paint(std::string_view name, Colour colour) {
        // The low digit is passed as the whole byte, so this relies on HexDigit looking at the low
        // four bits only: for red 0x3A the calls get 0x3 and 0x3A and must give 3 and A.
        const char text[] = {'#',
                             HexDigit(colour.red >> 4u),   HexDigit(colour.red),
                             HexDigit(colour.green >> 4u), HexDigit(colour.green),
                             HexDigit(colour.blue >> 4u),  HexDigit(colour.blue)};
        // The array has no terminating zero, so its length of seven has to be given.
        RawAttribute(name, std::string_view(text, sizeof text));
    }

    // Leaves the tag unfinished so that the caller can add attributes; the caller must also write
    // the closing "/>" or ">".
    void Open(std::string_view element, const Semantics& meaning) {
        Raw("<");
        Raw(element);
        RawAttribute("class", RoleClass(meaning.role));
        if (meaning.hasTick) {
            RawAttribute("data-tick", std::to_string(meaning.tick));
        }
        if (meaning.run != 1) {
            RawAttribute("data-run", std::to_string(meaning.run));
        }
        if (meaning.count != 0) {
            RawAttribute("data-count", std::to_string(meaning.count));
        }
    }

    // A closed outline through `points`.
    void ShapeData(const std::vector<Point>& points) {
        Raw(" d=\"");
        for (std::size_t i = 0; i < points.size(); ++i) {
            // In path data, further pairs after an L are lines too, so the letter is needed only
            // once: (8,8), (12,8), (10,12) become "M8 8L12 8 10 12Z", with the numbers spelt as
            // CoordinateText gives them.
            Raw(i == 0 ? "M" : (i == 1 ? "L" : " "));
            Raw(CoordinateText(points[i].x));
            Raw(" ");
            Raw(CoordinateText(points[i].y));
        }
        Raw("Z\"");
    }
};

void LineStyle(SvgText& svg, const Polyline& line) {
    // SVG fills shapes black by default, which would fill the area between an open line and the
    // chord joining its ends.
    svg.RawAttribute("fill", "none");
    svg.Number("stroke-width", line.width);
    svg.RawAttribute("stroke-linejoin", "round");
    svg.RawAttribute("stroke-linecap", "round");
    if (line.dashed) {
        svg.RawAttribute("stroke-dasharray", "5 3");
    }
}

void WritePolyline(SvgText& svg, const Polyline& line) {
    // The distinct colours in order of first appearance. Parts coloured red, blue, red give two
    // paths, the red one holding both red parts, so where parts cross, blue lies on top whatever
    // their order along the line.
    std::vector<Colour> colours;
    for (const PolylinePart& part : line.parts) {
        bool known = false;
        for (const Colour& colour : colours) {
            known = known || colour == part.colour;
        }
        if (!known) {
            colours.push_back(part.colour);
        }
    }
    // Completes a path tag that is already begun, which lets the single path and the paths inside
    // a group share it.
    const auto writePath = [&](Colour colour) {
        svg.Paint("stroke", colour);
        svg.Raw(" d=\"");
        bool first = true;
        for (const PolylinePart& part : line.parts) {
            if (part.colour != colour) {
                continue;
            }
            for (std::size_t i = 0; i < part.points.size(); ++i) {
                // Each part starts with its own M, so no line is drawn across the gap between two
                // parts.
                svg.Raw(i == 0 ? (first ? "M" : " M") : (i == 1 ? "L" : " "));
                svg.Raw(CoordinateText(part.points[i].x));
                svg.Raw(" ");
                svg.Raw(CoordinateText(part.points[i].y));
            }
            first = false;
        }
        svg.Raw("\"/>\n");
    };
    // A line without parts also comes here and gives a path with empty data, so the item still has
    // its element.
    if (colours.size() <= 1) {
        svg.Open("path", line.meaning);
        LineStyle(svg, line);
        writePath(colours.empty() ? Colour {} : colours.front());
        return;
    }
    // The class, tick and line style stand on the group; the paths inside inherit the style and
    // add only their colour and data.
    svg.Open("g", line.meaning);
    LineStyle(svg, line);
    svg.Raw(">\n");
    for (const Colour& colour : colours) {
        svg.Raw("<path");
        writePath(colour);
    }
    svg.Raw("</g>\n");
}

void WriteRectangle(SvgText& svg, const Rectangle& rectangle) {
    svg.Open("rect", rectangle.meaning);
    svg.Number("x", rectangle.left);
    svg.Number("y", rectangle.top);
    svg.Number("width", rectangle.width);
    svg.Number("height", rectangle.height);
    if (rectangle.filled) {
        svg.Paint("fill", rectangle.fill);
    } else {
        // Has to be written out, since leaving the attribute off would give a black rectangle.
        svg.RawAttribute("fill", "none");
    }
    if (rectangle.outlined) {
        svg.Paint("stroke", rectangle.outline);
        svg.Number("stroke-width", rectangle.outlineWidth);
    }
    svg.Raw("/>\n");
}

void WriteMarker(SvgText& svg, const Marker& marker) {
    const double x = marker.centre.x;
    const double y = marker.centre.y;
    // A marker's size is its full extent, while SVG wants a circle's radius and a square's top
    // left corner.
    const double half = marker.size / 2.0;
    // Each case opens its element and leaves it unfinished, because the fill, outline and closing
    // below are common to all shapes.
    switch (marker.shape) {
    case MarkerShape::Circle:
        svg.Open("circle", marker.meaning);
        svg.Number("cx", x);
        svg.Number("cy", y);
        svg.Number("r", half);
        break;
    case MarkerShape::Square:
        svg.Open("rect", marker.meaning);
        svg.Number("x", x - half);
        svg.Number("y", y - half);
        svg.Number("width", marker.size);
        svg.Number("height", marker.size);
        break;
    case MarkerShape::Diamond:
        svg.Open("path", marker.meaning);
        svg.ShapeData({{x, y - half}, {x + half, y}, {x, y + half}, {x - half, y}});
        break;
    case MarkerShape::TriangleDown:
        svg.Open("path", marker.meaning);
        // y grows downwards, so the tip at y + half points down. With centre (10,10) and size 4
        // the corners are (8,8), (12,8) and (10,12).
        svg.ShapeData({{x - half, y - half}, {x + half, y - half}, {x, y + half}});
        break;
    case MarkerShape::TriangleUp:
        svg.Open("path", marker.meaning);
        svg.ShapeData({{x, y - half}, {x + half, y + half}, {x - half, y + half}});
        break;
    }
    if (marker.filled) {
        svg.Paint("fill", marker.fill);
    } else {
        svg.RawAttribute("fill", "none");
    }
    svg.Paint("stroke", marker.outline);
    svg.Number("stroke-width", marker.outlineWidth);
    svg.Raw("/>\n");
}

void WriteText(SvgText& svg, const Text& text) {
    svg.Open("text", text.meaning);
    svg.Number("x", text.position.x);
    svg.Number("y", text.position.y);
    svg.Number("font-size", text.size);
    if (text.bold) {
        svg.RawAttribute("font-weight", "bold");
    }
    // Any other anchor needs no attribute, as SVG starts the text at its position by default.
    if (text.anchor == TextAnchor::Middle) {
        svg.RawAttribute("text-anchor", "middle");
    } else if (text.anchor == TextAnchor::End) {
        svg.RawAttribute("text-anchor", "end");
    }
    svg.Paint("fill", text.colour);
    svg.Raw(">");
    // Must go through Text and not Raw: a racer's name may hold "<" or "&", which would break the
    // document if written as it stands.
    svg.Text(text.utf8);
    svg.Raw("</text>\n");
}

}  // namespace

std::string PictureToSvg(const Picture& picture) {
    SvgText svg;
    svg.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg");
    svg.RawAttribute("xmlns", "http://www.w3.org/2000/svg");
    svg.RawAttribute("width", std::to_string(picture.width));
    svg.RawAttribute("height", std::to_string(picture.height));
    // The same size as width and height, so one unit is one pixel, and a viewer that resizes the
    // document scales the whole drawing.
    svg.RawAttribute("viewBox", "0 0 " + std::to_string(picture.width) + " " + std::to_string(picture.height));
    std::string families;
    for (const char* family : kFontFamilies) {
        families += family;
        // Each name brings its own comma, which leaves the list ready for the generic family added
        // last: A and B give "A, B, sans-serif".
        families += ", ";
    }
    svg.RawAttribute("font-family", families + "sans-serif");
    svg.Raw(">\n");
    // SVG paints in document order, so later items cover earlier ones. A new kind of item needs a
    // branch here, or it is left out without an error.
    for (const Item& item : picture.items) {
        if (const auto* rectangle = std::get_if<Rectangle>(&item)) {
            WriteRectangle(svg, *rectangle);
        } else if (const auto* line = std::get_if<Polyline>(&item)) {
            WritePolyline(svg, *line);
        } else if (const auto* marker = std::get_if<Marker>(&item)) {
            WriteMarker(svg, *marker);
        } else if (const auto* text = std::get_if<Text>(&item)) {
            WriteText(svg, *text);
        }
    }
    svg.Raw("</svg>\n");
    return svg.Take();
}

}  // namespace kolvari::pictures
