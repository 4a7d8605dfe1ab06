/*
 * Turns a picture into the text of one SVG document. PictureToSvg writes the root element and
 * hands each item to the writer for its type, and these append to a shared SvgText. An element is
 * built in a fixed order: Open starts the tag and writes what the item means as class and data
 * attributes, the writer adds geometry and paint, and then closes the tag itself. SVG paints in
 * document order, so the order of the picture's items decides what covers what.
 */
#include "pictures/svg_writer.h"

#include <string_view>
#include <vector>

#include "pictures/number_text.h"
#include "text/markup_text.h"

namespace kolvari::pictures {
namespace {

// Collects the output in one string. It does not check that tags are closed or that attributes are
// written inside an open tag; the callers keep that order.
class SvgText {
public:
    void Raw(std::string_view text) { out_.append(text); }

    // The value is written without escaping, so it must hold no quotes or markup. Free text goes
    // through Escaped instead.
    void Attribute(std::string_view name, std::string_view value) {
        out_ += ' ';
        out_.append(name);
        out_ += "=\"";
        out_.append(value);
        out_ += '"';
    }
    void Number(std::string_view name, double value) { Attribute(name, CoordinateText(value)); }
    // Writes each channel as two hex digits, high half first: {215, 48, 39} becomes #d73027. The
    // view takes 7 characters and so leaves out the closing zero of the array.
    void Paint(std::string_view name, Colour colour) {
        static constexpr char kHex[] = "0123456789abcdef";
        char text[8] = {'#'};
        const std::uint8_t parts[3] = {colour.red, colour.green, colour.blue};
        for (int i = 0; i < 3; ++i) {
            text[1 + 2 * i] = kHex[parts[i] >> 4];
            text[2 + 2 * i] = kHex[parts[i] & 0x0F];
        }
        Attribute(name, std::string_view(text, 7));
    }

    // Leaves the tag open for further attributes. Tick, run and count are written only when they
    // say something, so a reader of the SVG must take a missing `data-run` as run 1.
    void Open(std::string_view element, const Semantics& meaning) {
        out_ += '<';
        out_.append(element);
        Attribute("class", RoleClass(meaning.role));
        if (meaning.hasTick) {
            Attribute("data-tick", std::to_string(meaning.tick));
        }
        if (meaning.run != 1) {
            Attribute("data-run", std::to_string(meaning.run));
        }
        if (meaning.count != 0) {
            Attribute("data-count", std::to_string(meaning.count));
        }
    }

    // Character data: markup escaped, what XML does not allow replaced.
    void Escaped(std::string_view text) { AppendMarkupText(out_, text); }

    // A closed outline through `points`.
    void ShapeData(const std::vector<Point>& points) {
        out_ += " d=\"";
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Points a, b and c become "MaLb cZ": pairs after the first "L" continue the line
            // without a letter of their own, and "Z" joins the last point to the first.
            out_ += i == 0 ? "M" : (i == 1 ? "L" : " ");
            out_ += CoordinateText(points[i].x);
            out_ += ' ';
            out_ += CoordinateText(points[i].y);
        }
        out_ += "Z\"";
    }

    // Moves the text out, so this is the last call on the object.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// Sets everything but the stroke colour. On a group these attributes are inherited by its paths,
// so they need writing only once.
void LineStyle(SvgText& svg, const Polyline& line) {
    svg.Attribute("fill", "none");
    svg.Number("stroke-width", line.width);
    svg.Attribute("stroke-linejoin", "round");
    svg.Attribute("stroke-linecap", "round");
    if (line.dashed) {
        svg.Attribute("stroke-dasharray", "5 3");
    }
}

// Draws the parts of one colour as a single path, with the colours in order of first appearance.
// For parts red, blue, red, both red parts come first and the blue one is painted over them.
void WritePolyline(SvgText& svg, const Polyline& line) {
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
    // Expects an open tag, adds the colour and the path data, and closes the element.
    const auto writePath = [&](Colour colour) {
        svg.Paint("stroke", colour);
        svg.Raw(" d=\"");
        bool first = true;
        for (const PolylinePart& part : line.parts) {
            if (part.colour != colour) {
                continue;
            }
            for (std::size_t i = 0; i < part.points.size(); ++i) {
                // Each part starts with its own "M", which lifts the pen, so gaps between parts
                // stay open.
                svg.Raw(i == 0 ? (first ? "M" : " M") : (i == 1 ? "L" : " "));
                svg.Raw(CoordinateText(part.points[i].x));
                svg.Raw(" ");
                svg.Raw(CoordinateText(part.points[i].y));
            }
            first = false;
        }
        svg.Raw("\"/>\n");
    };
    // With one colour a single path carries meaning and style. A line without parts comes here too
    // and gives a path with empty data, which draws nothing but keeps its class in the document.
    if (colours.size() <= 1) {
        svg.Open("path", line.meaning);
        LineStyle(svg, line);
        writePath(colours.empty() ? Colour {} : colours.front());
        return;
    }
    // The meaning stands once on the group, so a line of many colours still counts as one element
    // of its role.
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
        // Must be said outright, because SVG fills shapes with black by default. A missing stroke
        // needs no such line, as the default there is none.
        svg.Attribute("fill", "none");
    }
    if (rectangle.outlined) {
        svg.Paint("stroke", rectangle.outline);
        svg.Number("stroke-width", rectangle.outlineWidth);
    }
    svg.Raw("/>\n");
}

// Each case opens the element and writes its shape; the paint after the switch is common to all.
// `size` is the full width: a diamond of size 8 at (100, 50) has its corners at (100, 46), (104,
// 50), (100, 54) and (96, 50).
void WriteMarker(SvgText& svg, const Marker& marker) {
    const double x = marker.centre.x;
    const double y = marker.centre.y;
    const double half = marker.size / 2.0;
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
        // The y axis points down, so the tip at `y + half` is the lowest point.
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
        svg.Attribute("fill", "none");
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
        svg.Attribute("font-weight", "bold");
    }
    // TextAnchor::Start writes nothing, since it is SVG's default.
    if (text.anchor == TextAnchor::Middle) {
        svg.Attribute("text-anchor", "middle");
    } else if (text.anchor == TextAnchor::End) {
        svg.Attribute("text-anchor", "end");
    }
    svg.Paint("fill", text.colour);
    svg.Raw(">");
    svg.Escaped(text.utf8);
    svg.Raw("</text>\n");
}

}  // namespace

std::string PictureToSvg(const Picture& picture) {
    SvgText svg;
    svg.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg");
    svg.Attribute("xmlns", "http://www.w3.org/2000/svg");
    svg.Attribute("width", std::to_string(picture.width));
    svg.Attribute("height", std::to_string(picture.height));
    svg.Attribute("viewBox", "0 0 " + std::to_string(picture.width) + " " + std::to_string(picture.height));
    // Each family is followed by a comma, so the generic family added at the end completes the
    // list and serves when none of the others is installed.
    std::string families;
    for (const char* family : kFontFamilies) {
        families += family;
        families += ", ";
    }
    svg.Attribute("font-family", families + "sans-serif");
    svg.Raw(">\n");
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
