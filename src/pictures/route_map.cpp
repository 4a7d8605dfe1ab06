#include "pictures/route_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "pictures/nice_scale.h"
#include "pictures/number_text.h"
#include "pictures/picture_style.h"
#include "pictures/speed_graph.h"

namespace kolvari::pictures {
namespace {

// The coordinates a plane shows: across (to the right) and up.
std::pair<double, double> PlaneCoordinates(MapPlane plane, const Position& p) {
    switch (plane) {
    case MapPlane::XZ:
        return {p.x, p.z};
    case MapPlane::YZ:
        return {p.y, p.z};
    case MapPlane::XY:
    default:
        return {p.x, p.y};
    }
}

const char* AxisNames(MapPlane plane, bool up) {
    switch (plane) {
    case MapPlane::XZ:
        return up ? "z" : "x";
    case MapPlane::YZ:
        return up ? "z" : "y";
    case MapPlane::XY:
    default:
        return up ? "y" : "x";
    }
}

struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void Add(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    double Span() const { return high > low ? high - low : 0.0; }
};

// "250 m", "0.5 m": a round length without trailing zeros.
std::string MetresText(double metres) {
    std::string text = FixedText(metres, 3);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text + " m";
}

int BandOf(double speed, double topSpeed) {
    if (!(speed > 0.0)) {
        return 0;
    }
    const double band = std::floor(speed * kSpeedBands / topSpeed);
    return static_cast<int>(std::clamp(band, 0.0, static_cast<double>(kSpeedBands - 1)));
}

constexpr std::array<Colour, kSpeedBands> kBandColours {{
    {49, 54, 149},
    {69, 117, 180},
    {116, 173, 209},
    {102, 189, 99},
    {254, 224, 68},
    {253, 174, 97},
    {244, 109, 67},
    {215, 48, 39},
}};

bool SamePixel(Point a, Point b) { return std::floor(a.x) == std::floor(b.x) && std::floor(a.y) == std::floor(b.y); }

// The route, thinned to the pixels it covers and cut into one piece per run
// of the same colour band.
class RouteLine {
public:
    RouteLine(const MapGeometry& geometry, double topSpeed) : geometry_(geometry), topSpeed_(topSpeed) {
        line_.meaning.role = Role::Route;
        line_.width = 2.0;
    }

    void Add(const TraceFrame& frame) {
        if (!IsMapped(frame.position)) {
            EndPiece();
            hasPrevious_ = false;
            return;
        }
        const Point point = geometry_.ToPicture(frame.position);
        if (!hasPrevious_ || frame.kind == FrameKind::DistanceBreak || frame.kind == FrameKind::NoStep) {
            // The jump of a break is not part of the route: a new piece starts here.
            EndPiece();
            previous_ = point;
            hasPrevious_ = true;
            return;
        }
        const int band = BandOf(frame.speed, topSpeed_);
        if (inPiece_ && band == band_) {
            if (SamePixel(point, lastKept_)) {
                previous_ = point;
                previousDropped_ = true;
                return;
            }
            piece_.push_back(point);
        } else {
            // A new colour starts where the last piece ends.
            EndPiece();
            piece_ = {previous_, point};
            band_ = band;
            inPiece_ = true;
        }
        lastKept_ = point;
        previous_ = point;
        previousDropped_ = false;
    }

    Polyline Finish() {
        EndPiece();
        return std::move(line_);
    }

private:
    void EndPiece() {
        if (!inPiece_) {
            return;
        }
        if (previousDropped_) {
            piece_.push_back(previous_);  // the piece reaches the last position
        }
        line_.parts.push_back({kBandColours[static_cast<std::size_t>(band_)], std::move(piece_)});
        piece_.clear();
        inPiece_ = false;
        previousDropped_ = false;
    }

    const MapGeometry& geometry_;
    double topSpeed_;
    Polyline line_;
    std::vector<Point> piece_;
    bool inPiece_ = false;
    int band_ = 0;
    bool hasPrevious_ = false;
    Point previous_;
    bool previousDropped_ = false;
    Point lastKept_;
};

void AddScaleBar(Picture& picture, const MapGeometry& geometry, double y) {
    const double metres = NiceAtMost(geometry.plotWidth / 4.0 / geometry.pixelsPerMetre);
    const double length = metres * geometry.pixelsPerMetre;
    const double left = geometry.plotLeft + 4.0;
    Polyline bar;
    bar.meaning.role = Role::ScaleBar;
    bar.width = 2.0;
    bar.parts.push_back({kTextColour, {{left, y - 4.0}, {left, y}, {left + length, y}, {left + length, y - 4.0}}});
    picture.items.emplace_back(std::move(bar));
    picture.items.emplace_back(
        MakeText(Role::ScaleBar, {left + length + 6.0, y + 4.0}, MetresText(metres), kLabelSize, TextAnchor::Start));
}

void AddColourKey(Picture& picture, double left, double top, double bottom, double topSpeed) {
    picture.items.emplace_back(MakeText(Role::ColourKey, {left, top}, "km/h", kLabelSize, TextAnchor::Start));
    const double keyTop = top + 8.0;
    const double bandHeight = std::max(4.0, std::min(24.0, (bottom - keyTop) / kSpeedBands));
    const double keyBottom = keyTop + bandHeight * kSpeedBands;
    for (int band = 0; band < kSpeedBands; ++band) {
        Rectangle swatch;
        swatch.meaning.role = Role::ColourKey;
        swatch.left = left;
        swatch.top = keyBottom - bandHeight * (band + 1);
        swatch.width = 12.0;
        swatch.height = bandHeight;
        swatch.fill = kBandColours[static_cast<std::size_t>(band)];
        picture.items.emplace_back(swatch);
    }
    const AxisTicks ticks = NiceTicks(0.0, topSpeed, 4);
    for (int i = 0; i < ticks.count; ++i) {
        const double y = keyBottom - ticks.Value(i) * (keyBottom - keyTop) / topSpeed;
        picture.items.emplace_back(MakeText(Role::ColourKey, {left + 16.0, y + 4.0},
                                            FixedText(ticks.Value(i), ticks.decimals), kLabelSize,
                                            TextAnchor::Start));
    }
}

}  // namespace

const char* PlaneName(MapPlane plane) {
    switch (plane) {
    case MapPlane::XZ:
        return "x-z";
    case MapPlane::YZ:
        return "y-z";
    case MapPlane::XY:
    default:
        return "x-y";
    }
}

bool IsMapped(const Position& position) {
    return position.x != 0.0f && position.y != 0.0f && position.z != 0.0f;
}

MapPlane WidestPlane(const RaceTrace& trace) {
    Extent x;
    Extent y;
    Extent z;
    for (const TraceFrame& frame : trace) {
        if (IsMapped(frame.position)) {
            x.Add(frame.position.x);
            y.Add(frame.position.y);
            z.Add(frame.position.z);
        }
    }
    // The axis that spreads least is left out.
    const double sx = x.Span();
    const double sy = y.Span();
    const double sz = z.Span();
    if (sz <= sx && sz <= sy) {
        return MapPlane::XY;
    }
    if (sy <= sx) {
        return MapPlane::XZ;
    }
    return MapPlane::YZ;
}

Point MapGeometry::ToPicture(const Position& position) const {
    const auto [across, up] = PlaneCoordinates(plane, position);
    return {plotLeft + plotWidth / 2.0 + (across - centreAcross) * pixelsPerMetre,
            plotTop + plotHeight / 2.0 - (up - centreUp) * pixelsPerMetre};
}

Colour SpeedBandColour(double speed, double topSpeed) {
    return kBandColours[static_cast<std::size_t>(BandOf(speed, topSpeed))];
}

const TraceFrame* FrameAtTick(const RaceTrace& trace, std::int32_t tick) {
    if (trace.empty()) {
        return nullptr;
    }
    // Frames follow one another tick by tick; the search is for anything else.
    const std::int64_t index = static_cast<std::int64_t>(tick) - trace.front().tick;
    if (index >= 0 && index < static_cast<std::int64_t>(trace.size()) &&
        trace[static_cast<std::size_t>(index)].tick == tick) {
        return &trace[static_cast<std::size_t>(index)];
    }
    const auto found = std::lower_bound(trace.begin(), trace.end(), tick,
                                        [](const TraceFrame& frame, std::int32_t t) { return frame.tick < t; });
    return found != trace.end() && found->tick == tick ? &*found : nullptr;
}

RouteMap BuildRouteMap(const RaceSummary& summary, const RaceTrace& trace, int width, int height,
                       std::optional<MapPlane> plane) {
    RouteMap map;
    Picture& picture = map.picture;
    picture.width = std::clamp(width, kMinPictureWidth, kMaxPictureSide);
    picture.height = std::clamp(height, kMinPictureHeight, kMaxPictureSide);
    const double pictureWidth = picture.width;
    const double pictureHeight = picture.height;
    MapGeometry& geometry = map.geometry;
    geometry.plane = plane.value_or(WidestPlane(trace));

    Rectangle background;
    background.meaning.role = Role::Background;
    background.width = pictureWidth;
    background.height = pictureHeight;
    background.fill = kBackground;
    picture.items.emplace_back(background);

    Text title = MakeText(Role::Title, {12.0, 22.0},
                          RunTitle(summary, std::string("Route (") + PlaneName(geometry.plane) + ")"), kTitleSize,
                          TextAnchor::Start, kTextColour, true);
    Extent across;
    Extent up;
    float fastest = 0.0f;
    for (const TraceFrame& frame : trace) {
        if (IsMapped(frame.position)) {
            const auto [a, b] = PlaneCoordinates(geometry.plane, frame.position);
            across.Add(a);
            up.Add(b);
        }
        if ((frame.kind == FrameKind::Step || frame.kind == FrameKind::SpeedBreak) && frame.speed > fastest) {
            fastest = frame.speed;
        }
    }
    if (across.low > across.high) {
        picture.items.emplace_back(std::move(title));
        picture.items.emplace_back(MakeText(Role::Message, {pictureWidth / 2.0, pictureHeight / 2.0},
                                            "No positions to draw", kTitleSize, TextAnchor::Middle));
        return map;
    }
    map.hasFrames = true;
    // The key's range is the speed graph's.
    const double topSpeed = NiceCeiling(std::max(10.0, 1.04 * static_cast<double>(fastest)), 5);

    std::vector<LegendEntry> entries;
    entries.push_back({"start", false, {}, 0.0, false, Role::Start});
    if (summary.CheckpointTick != 0) {
        entries.push_back({"checkpoint", false, {}, 0.0, false, Role::Checkpoint});
    }
    entries.push_back({"finish", false, {}, 0.0, false, Role::Finish});
    entries.push_back({"distance break", false, {}, 0.0, false, Role::DistanceBreak});
    entries.push_back({"speed break", false, {}, 0.0, false, Role::SpeedBreak});
    Picture legend;
    double legendBottom = AddLegend(legend, 12.0, 30.0, pictureWidth - 12.0, entries);
    const double plotBottom = pictureHeight - 36.0;
    if (plotBottom - (legendBottom + 8.0) < 0.4 * pictureHeight) {
        legend.items.clear();
        legendBottom = 30.0;
    }
    geometry.plotLeft = 12.0;
    geometry.plotTop = legendBottom + 8.0;
    geometry.plotWidth = pictureWidth - 74.0 - geometry.plotLeft;
    geometry.plotHeight = plotBottom - geometry.plotTop;
    constexpr double kPadding = 12.0;
    geometry.pixelsPerMetre = std::min((geometry.plotWidth - 2.0 * kPadding) / std::max(across.Span(), 1.0),
                                       (geometry.plotHeight - 2.0 * kPadding) / std::max(up.Span(), 1.0));
    geometry.centreAcross = across.low / 2.0 + across.high / 2.0;
    geometry.centreUp = up.low / 2.0 + up.high / 2.0;

    Rectangle plot;
    plot.meaning.role = Role::PlotArea;
    plot.left = geometry.plotLeft;
    plot.top = geometry.plotTop;
    plot.width = geometry.plotWidth;
    plot.height = geometry.plotHeight;
    plot.fill = kWhite;
    plot.outlined = true;
    plot.outline = kAxisColour;
    picture.items.emplace_back(plot);

    RouteLine route(geometry, topSpeed);
    for (const TraceFrame& frame : trace) {
        route.Add(frame);
    }
    picture.items.emplace_back(route.Finish());

    for (const TraceFrame& frame : trace) {
        if (frame.kind == FrameKind::SpeedBreak) {
            picture.items.emplace_back(MarkSymbol(Role::SpeedBreak, geometry.ToPicture(frame.position), frame.tick));
        }
    }
    for (const TraceFrame& frame : trace) {
        if (frame.kind == FrameKind::DistanceBreak) {
            picture.items.emplace_back(
                MarkSymbol(Role::DistanceBreak, geometry.ToPicture(frame.position), frame.tick));
        }
    }
    const auto addPlace = [&](Role role, std::int32_t tick) {
        const TraceFrame* frame = FrameAtTick(trace, tick);
        if (frame != nullptr && IsMapped(frame->position)) {
            picture.items.emplace_back(MarkSymbol(role, geometry.ToPicture(frame->position), tick));
        }
    };
    addPlace(Role::Start, summary.StartTick);
    if (summary.CheckpointTick != 0) {
        addPlace(Role::Checkpoint, summary.CheckpointTick);
    }
    addPlace(Role::Finish, summary.FinishTick);

    AddScaleBar(picture, geometry, plotBottom + 18.0);
    picture.items.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft + geometry.plotWidth, plotBottom + 22.0},
                                        std::string(AxisNames(geometry.plane, false)) + " to the right, " +
                                            AxisNames(geometry.plane, true) + " up",
                                        kLabelSize, TextAnchor::End));
    AddColourKey(picture, pictureWidth - 56.0, geometry.plotTop + 12.0, plotBottom, topSpeed);
    picture.items.emplace_back(std::move(title));
    std::move(legend.items.begin(), legend.items.end(), std::back_inserter(picture.items));
    return map;
}

}  // namespace kolvari::pictures
