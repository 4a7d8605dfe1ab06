/*
 * Supplies the building blocks the pictures are put together from: a blank page, plot rectangles,
 * mark symbols, texts and a legend. Items are drawn in list order, so the order of calls decides
 * what covers what: BlankPicture comes first, and the functions that take a Picture add to the end
 * of its list. The legend reuses MarkSymbol, so its samples match the marks in the plot, and
 * PlaceLegend lays it out on trial in a separate Picture, which Append can later move into the
 * real one.
 */
#include "pictures/picture_style.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "pictures/picture_geometry.h"

namespace kolvari::pictures {

Marker MarkSymbol(Role role, Point centre, std::int32_t tick) {
    Marker marker;
    // The count is left at its default of 0, a mark that is not merged; the run is 1 until a
    // caller changes it.
    marker.meaning = Semantics {role, true, tick, 1};
    marker.centre = centre;
    marker.outline = kWhite;
    marker.outlineWidth = 1.0;
    switch (role) {
    case Role::Start:
        marker.shape = MarkerShape::Circle;
        marker.fill = kStartColour;
        marker.size = 11.0;
        break;
    case Role::Checkpoint:
        marker.shape = MarkerShape::Square;
        marker.fill = kCheckpointColour;
        marker.size = 10.0;
        break;
    case Role::Finish:
        marker.shape = MarkerShape::Square;
        marker.fill = kFinishColour;
        marker.size = 10.0;
        break;
    case Role::DistanceBreak:
        marker.shape = MarkerShape::TriangleDown;
        marker.fill = kDistanceBreakColour;
        marker.size = 10.0;
        break;
    case Role::SpeedBreak:
        marker.shape = MarkerShape::Diamond;
        marker.fill = kSpeedBreakColour;
        marker.size = 10.0;
        break;
    default:
        // A spike: a hollow grey ring, set apart from the line.
        marker.shape = MarkerShape::Circle;
        marker.filled = false;
        marker.outline = kSpikeColour;
        marker.outlineWidth = 1.2;
        marker.size = 6.0;
        break;
    }
    return marker;
}

Picture BlankPicture(int width, int height) {
    Picture picture;
    // A width of 100 becomes 240 and one of 20000 becomes 16000, so layout code should read the
    // size from the picture, not from its own arguments.
    picture.width = std::clamp(width, kMinPictureWidth, kMaxPictureSide);
    picture.height = std::clamp(height, kMinPictureHeight, kMaxPictureSide);
    Rectangle background;
    background.meaning.role = Role::Background;
    background.width = picture.width;
    background.height = picture.height;
    background.fill = kBackground;
    picture.items.emplace_back(background);
    return picture;
}

Rectangle PlotArea(double left, double top, double width, double height) {
    Rectangle plot;
    plot.meaning.role = Role::PlotArea;
    plot.left = left;
    plot.top = top;
    plot.width = width;
    plot.height = height;
    plot.fill = kWhite;
    return plot;
}

Rectangle PlotOutline(const Rectangle& plot) {
    // The copy keeps position, size and role, so the frame lies exactly on the edge of the plot
    // area.
    Rectangle outline = plot;
    outline.filled = false;
    outline.outlined = true;
    outline.outline = kAxisColour;
    return outline;
}

void AddMessage(Picture& picture, Text title, const std::string& message) {
    picture.items.emplace_back(std::move(title));
    picture.items.emplace_back(MakeText(Role::Message, {picture.width / 2.0, picture.height / 2.0}, message,
                                        kTitleSize, TextAnchor::Middle));
}

double EstimatedTextWidth(const std::string& utf8, double size) {
    // Code points, not bytes: UTF-8 continuation bytes do not count.
    const auto characters = std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. The cast
        // keeps a signed char from being extended with sign bits, which would make the comparison
        // fail to recognise them.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // Takes 0.58 of the font size as the average character width: "start" at 11 pixels gives 5 *
    // 11 * 0.58 = 31.9.
    return static_cast<double>(characters) * size * 0.58;
}

Text MakeText(Role role, Point position, std::string utf8, double size, TextAnchor anchor, Colour colour,
              bool bold) {
    Text text;
    text.meaning.role = role;
    text.position = position;
    text.utf8 = std::move(utf8);
    text.size = size;
    text.anchor = anchor;
    text.colour = colour;
    text.bold = bold;
    return text;
}

double AddLegend(Picture& picture, double left, double top, double right,
                 const std::vector<LegendEntry>& entries) {
    constexpr double kSampleWidth = 18.0;
    constexpr double kGap = 5.0;
    constexpr double kSpacing = 14.0;
    constexpr double kRowHeight = 16.0;
    double x = left;
    double rowMiddle = top + kRowHeight / 2.0;
    for (const LegendEntry& entry : entries) {
        const double width = kSampleWidth + kGap + EstimatedTextWidth(entry.label, kLabelSize);
        // The first entry of a row never wraps, so a label wider than the whole row is still
        // placed there and leaves no empty row above it.
        if (x > left && x + width > right) {
            x = left;
            rowMiddle += kRowHeight;
        }
        if (entry.isLine) {
            Polyline sample;
            sample.meaning.role = Role::Legend;
            sample.width = entry.lineWidth;
            sample.dashed = entry.dashed;
            sample.parts.push_back({entry.lineColour, {{x, rowMiddle}, {x + kSampleWidth, rowMiddle}}});
            picture.items.emplace_back(std::move(sample));
        } else {
            Marker sample = MarkSymbol(entry.markRole, {x + kSampleWidth / 2.0, rowMiddle}, 0);
            // Replaces the mark's own meaning, so that the sample does not count as a start or
            // break at tick 0.
            sample.meaning = Semantics {Role::Legend, false, 0, 1};
            picture.items.emplace_back(sample);
        }
        picture.items.emplace_back(MakeText(Role::Legend, {x + kSampleWidth + kGap, rowMiddle + 4.0}, entry.label,
                                            kLabelSize, TextAnchor::Start));
        x += width + kSpacing;
    }
    // One row from top 30 ends at 46; an empty list gives the same result, as the first row is
    // always counted.
    return rowMiddle + kRowHeight / 2.0;
}

double PlaceLegend(Picture& legend, const Picture& picture, const std::vector<LegendEntry>& entries,
                   double plotBottom, double gapBelow) {
    const double bottom = AddLegend(legend, 12.0, 30.0, picture.width - 12.0, entries);
    // With a picture 200 high, plotBottom 164 and gapBelow 8, four rows end at 94 and leave 62
    // pixels, above the limit of 60; a fifth row leaves 46 and the legend is dropped.
    if (plotBottom - (bottom + gapBelow) < 0.3 * picture.height) {
        // Clears the whole list, so `legend` must hold nothing but the legend. The 30 returned is
        // the top the legend was tried at, so the plot moves up into its place.
        legend.items.clear();
        return 30.0;
    }
    return bottom;
}

void Append(Picture& picture, std::vector<Item>& items) {
    std::move(items.begin(), items.end(), std::back_inserter(picture.items));
    // Moved-from items are still elements of the vector; clearing it keeps them from being used or
    // appended again.
    items.clear();
}

}  // namespace kolvari::pictures
