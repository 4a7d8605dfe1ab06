#pragma once

#include <string>
#include <vector>

#include "pictures/picture_model.h"

namespace kolvari::pictures {

// The look both pictures share: colours, the symbol of each kind of mark, the
// legend and the title. The colours are the light scheme the files are saved
// in; words stand 4.5:1 and lines and marks 3:1 from the white plot
// (picture_schemes.h names them per use and gives the windows' other schemes).

inline constexpr Colour kWhite {255, 255, 255};
inline constexpr Colour kBlack {0, 0, 0};
inline constexpr Colour kBackground {248, 248, 246};
inline constexpr Colour kGridColour {222, 222, 222};
inline constexpr Colour kAxisColour {90, 90, 90};
inline constexpr Colour kTextColour {30, 30, 30};
inline constexpr Colour kSpeedColour {31, 90, 166};
inline constexpr Colour kSpikeColour {140, 140, 140};
inline constexpr Colour kStartColour {30, 125, 30};
inline constexpr Colour kCheckpointColour {156, 102, 0};
inline constexpr Colour kFinishColour {0, 0, 0};
inline constexpr Colour kDistanceBreakColour {214, 39, 40};
inline constexpr Colour kSpeedBreakColour {148, 52, 180};
// Two runs drawn together: the reference in the speed line's blue, the run
// compared with it in orange.
inline constexpr Colour kReferenceColour = kSpeedColour;
inline constexpr Colour kRunColour {188, 76, 0};

// The read-out's marks (read_out_marks.h): a grey line through the graph's
// plot, white rings outlined near black on the speed line and on the map.
inline constexpr Colour kCursorLineColour {70, 70, 70};
inline constexpr Colour kCursorOutlineColour {20, 20, 20};
inline constexpr double kCursorLineWidth = 1.0;
inline constexpr double kCursorRingSize = 9.0;
inline constexpr double kCursorRingOutline = 2.0;
inline constexpr double kRiderRingSize = 13.0;
inline constexpr double kRiderRingOutline = 3.0;

inline constexpr double kTitleSize = 15.0;
inline constexpr double kLabelSize = 11.0;

// The symbol a mark of `role` is drawn with, centred on `centre`.
Marker MarkSymbol(Role role, Point centre, std::int32_t tick);

// A picture of `width` x `height` pixels brought into the range every
// picture allows (kMinPictureWidth ... kMaxPictureSide), its background laid.
Picture BlankPicture(int width, int height);

// The white rectangle a plot is drawn on.
Rectangle PlotArea(double left, double top, double width, double height);
// The same rectangle as an outline only, drawn over the plot.
Rectangle PlotOutline(const Rectangle& plot);

// A picture with nothing to draw: `title`, and `message` in its middle.
void AddMessage(Picture& picture, Text title, const std::string& message);

// How wide `utf8` is likely to be in the sans font of `size` pixels; the
// layout only needs an estimate that is the same everywhere.
double EstimatedTextWidth(const std::string& utf8, double size);

Text MakeText(Role role, Point position, std::string utf8, double size, TextAnchor anchor,
              Colour colour = kTextColour, bool bold = false);

// An entry of a legend: a line sample or a mark's symbol, and its words.
struct LegendEntry {
    std::string label;
    bool isLine = false;
    Colour lineColour;
    double lineWidth = 1.5;
    bool dashed = false;
    Role markRole = Role::Start;   // the symbol, when not a line
};

// Lays `entries` out from (left, top) to the right, wrapping before `right`;
// returns the bottom of the last row.
double AddLegend(Picture& picture, double left, double top, double right,
                 const std::vector<LegendEntry>& entries);

// Lays the legend out under the title, or leaves it out when it would leave
// the plot, from `gapBelow` under the legend to `plotBottom`, less than 30 %
// of the picture (at the windows' least picture size, kLeastViewHeight, it
// stays); returns the bottom of what was laid out.
double PlaceLegend(Picture& legend, const Picture& picture, const std::vector<LegendEntry>& entries,
                   double plotBottom, double gapBelow);

// Moves `items` to the end of the picture's items.
void Append(Picture& picture, std::vector<Item>& items);

}  // namespace kolvari::pictures
