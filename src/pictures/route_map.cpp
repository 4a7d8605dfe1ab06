#include "pictures/route_map.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "pictures/graph_parts.h"
#include "pictures/map_parts.h"
#include "pictures/nice_scale.h"
#include "pictures/number_text.h"
#include "pictures/picture_style.h"
#include "pictures/speed_graph.h"

namespace kolvari::pictures {
namespace {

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
        swatch.fill = BandColour(band);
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
    return BandColour(SpeedBand(speed, topSpeed));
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
    picture = BlankPicture(width, height);
    const double pictureWidth = picture.width;
    const double pictureHeight = picture.height;
    MapGeometry& geometry = map.geometry;
    geometry.plane = plane.value_or(WidestPlane(trace));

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
    if (across.Empty()) {
        AddMessage(picture, std::move(title), "No positions to draw");
        return map;
    }
    map.hasFrames = true;
    // The key's range is the speed graph's.
    const double topSpeed = SpeedScaleTop(fastest);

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
    FitToPlot(geometry, across, up);
    picture.items.emplace_back(MapPlot(geometry));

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
                                        PlaneAxesText(geometry.plane), kLabelSize, TextAnchor::End));
    AddColourKey(picture, pictureWidth - 56.0, geometry.plotTop + 12.0, plotBottom, topSpeed);
    picture.items.emplace_back(std::move(title));
    std::move(legend.items.begin(), legend.items.end(), std::back_inserter(picture.items));
    return map;
}

}  // namespace kolvari::pictures
