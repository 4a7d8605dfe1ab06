#include "pictures/speed_graph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "pictures/graph_parts.h"
#include "pictures/nice_scale.h"
#include "pictures/number_text.h"
#include "pictures/picture_style.h"

namespace kolvari::pictures {

double GraphGeometry::XOfTick(std::int64_t tick) const {
    const double span = static_cast<double>(static_cast<std::int64_t>(lastTick) - firstTick);
    return plotLeft + static_cast<double>(tick - firstTick) * plotWidth / span;
}

double GraphGeometry::YOfSpeed(double speed) const {
    const double clamped = std::clamp(std::isfinite(speed) ? speed : 0.0, 0.0, topSpeed);
    return plotTop + plotHeight - clamped * plotHeight / topSpeed;
}

std::int32_t GraphGeometry::TickAtX(double x) const {
    const double span = static_cast<double>(static_cast<std::int64_t>(lastTick) - firstTick);
    const double offset = std::round((x - plotLeft) * span / plotWidth);
    if (!(offset > 0.0)) {
        return firstTick;
    }
    if (offset >= span) {
        return lastTick;
    }
    return static_cast<std::int32_t>(firstTick + static_cast<std::int64_t>(offset));
}

double GraphGeometry::SecondsOfTick(std::int64_t tick) const {
    return static_cast<double>(tick - startTick) / 100.0;
}

bool GraphGeometry::Contains(double x, double y) const {
    return x >= plotLeft && x <= plotLeft + plotWidth && y >= plotTop && y <= plotTop + plotHeight;
}

namespace {

// The speed line over time.
Polyline ThinnedSpeedLine(const RaceTrace& trace, const GraphGeometry& geometry) {
    const std::int64_t columns = std::max<std::int64_t>(1, static_cast<std::int64_t>(geometry.plotWidth));
    const std::int64_t span = static_cast<std::int64_t>(geometry.lastTick) - geometry.firstTick;
    ColumnThinnedLine thinned(kSpeedColour);
    std::int32_t previousTick = 0;
    for (const TraceFrame& frame : trace) {
        if (!OnSpeedLine(frame.kind)) {
            continue;
        }
        const std::int64_t column =
            std::clamp<std::int64_t>((static_cast<std::int64_t>(frame.tick) - geometry.firstTick) * columns / span, 0,
                                     columns - 1);
        thinned.Add(column, frame.speed, {geometry.XOfTick(frame.tick), geometry.YOfSpeed(frame.speed)},
                    static_cast<std::int64_t>(frame.tick) - previousTick <= 1);
        previousTick = frame.tick;
    }
    Polyline line;
    line.meaning.role = Role::Speed;
    line.width = 1.5;
    line.parts = thinned.Finish();
    return line;
}

void AddAxes(Picture& picture, const GraphGeometry& geometry, std::vector<Item>& labels) {
    const double bottom = geometry.plotTop + geometry.plotHeight;
    Polyline grid;
    grid.meaning.role = Role::Grid;
    grid.width = 1.0;

    AddSpeedGrid(grid, labels, geometry);
    const int timeCount = std::clamp(static_cast<int>(geometry.plotWidth / 90.0), 2, 12);
    const AxisTicks times =
        NiceTicks(geometry.SecondsOfTick(geometry.firstTick), geometry.SecondsOfTick(geometry.lastTick), timeCount);
    for (int i = 0; i < times.count; ++i) {
        // Back from seconds to the picture through the tick scale.
        const double x = geometry.XOfTick(geometry.startTick) +
                         times.Value(i) * 100.0 * geometry.plotWidth /
                             static_cast<double>(static_cast<std::int64_t>(geometry.lastTick) - geometry.firstTick);
        grid.parts.push_back({kGridColour, {{x, geometry.plotTop}, {x, bottom}}});
        labels.emplace_back(MakeText(Role::AxisLabel, {x, bottom + 15.0}, FixedText(times.Value(i), times.decimals),
                                     kLabelSize, TextAnchor::Middle));
    }
    picture.items.emplace_back(std::move(grid));
    labels.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft + geometry.plotWidth / 2.0, bottom + 31.0},
                                 "race time (s), 0 at the start", kLabelSize, TextAnchor::Middle));
    labels.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft - 5.0, geometry.plotTop - 8.0}, "km/h",
                                 kLabelSize, TextAnchor::End));
}

std::vector<LegendEntry> GraphLegend(const RaceSummary& summary) {
    std::vector<LegendEntry> entries;
    entries.push_back({"speed", true, kSpeedColour, 1.5, false, Role::Speed});
    entries.push_back({"spike", false, {}, 0.0, false, Role::Spike});
    entries.push_back({"distance break", false, {}, 0.0, false, Role::DistanceBreak});
    entries.push_back({"speed break", false, {}, 0.0, false, Role::SpeedBreak});
    entries.push_back({"start", true, kStartColour, 1.5, false, Role::Start});
    if (summary.CheckpointTick != 0) {
        entries.push_back({"checkpoint", true, kCheckpointColour, 1.5, true, Role::Checkpoint});
    }
    entries.push_back({"finish", true, kFinishColour, 1.5, false, Role::Finish});
    return entries;
}

}  // namespace

SpeedGraph BuildSpeedGraph(const RaceSummary& summary, const RaceTrace& trace, int width, int height) {
    SpeedGraph graph;
    Picture& picture = graph.picture;
    picture = BlankPicture(width, height);
    const double pictureWidth = picture.width;
    const double pictureHeight = picture.height;

    Text title = MakeText(Role::Title, {12.0, 22.0}, RunTitle(summary, "Speed"), kTitleSize, TextAnchor::Start,
                          kTextColour, true);
    if (trace.empty()) {
        AddMessage(picture, std::move(title), "No frames to draw");
        return graph;
    }
    graph.hasFrames = true;

    // The legend goes under the title unless it would leave the plot too little room.
    Picture legend;
    double legendBottom = AddLegend(legend, 12.0, 30.0, pictureWidth - 12.0, GraphLegend(summary));
    const double plotBottom = pictureHeight - 38.0;
    if (plotBottom - (legendBottom + 22.0) < 0.4 * pictureHeight) {
        legend.items.clear();
        legendBottom = 30.0;
    }

    GraphGeometry& geometry = graph.geometry;
    geometry.plotLeft = 54.0;
    geometry.plotTop = legendBottom + 22.0;
    geometry.plotWidth = pictureWidth - 14.0 - geometry.plotLeft;
    geometry.plotHeight = plotBottom - geometry.plotTop;
    geometry.firstTick = trace.front().tick;
    geometry.lastTick = std::max(trace.back().tick, static_cast<std::int32_t>(trace.front().tick + 1));
    geometry.startTick = summary.StartTick;
    float fastest = 0.0f;
    for (const TraceFrame& frame : trace) {
        if (OnSpeedLine(frame.kind) && frame.speed > fastest) {
            fastest = frame.speed;
        }
    }
    geometry.topSpeed = SpeedScaleTop(fastest);

    const Rectangle plot = PlotArea(geometry.plotLeft, geometry.plotTop, geometry.plotWidth, geometry.plotHeight);
    picture.items.emplace_back(plot);

    std::vector<Item> labels;
    AddAxes(picture, geometry, labels);

    const auto inRange = [&](std::int32_t tick) { return tick >= geometry.firstTick && tick <= geometry.lastTick; };
    const double labelY = geometry.plotTop + geometry.plotHeight - 5.0;
    if (inRange(summary.StartTick)) {
        picture.items.emplace_back(
            VerticalMark(Role::Start, summary.StartTick, 1, geometry.XOfTick(summary.StartTick), kStartColour, geometry));
        AddMarkLabel(labels, "start", geometry.XOfTick(summary.StartTick), labelY, false, kStartColour);
    }
    if (summary.CheckpointTick != 0 && inRange(summary.CheckpointTick)) {
        picture.items.emplace_back(VerticalMark(Role::Checkpoint, summary.CheckpointTick, 1,
                                                geometry.XOfTick(summary.CheckpointTick), kCheckpointColour,
                                                geometry));
        AddMarkLabel(labels, "checkpoint", geometry.XOfTick(summary.CheckpointTick), labelY - 14.0, false,
                     kCheckpointColour);
    }
    if (inRange(summary.FinishTick)) {
        picture.items.emplace_back(VerticalMark(Role::Finish, summary.FinishTick, 1, geometry.XOfTick(summary.FinishTick),
                                                kFinishColour, geometry));
        AddMarkLabel(labels, "finish", geometry.XOfTick(summary.FinishTick), labelY, true, kFinishColour);
    }

    picture.items.emplace_back(ThinnedSpeedLine(trace, geometry));

    // Spikes: one ring a pixel is enough; breaks: every one.
    double lastSpikeX = -1.0;
    double lastSpikeY = -1.0;
    std::vector<Item> speedBreaks;
    std::vector<Item> distanceBreaks;
    for (const TraceFrame& frame : trace) {
        const double x = geometry.XOfTick(frame.tick);
        switch (frame.kind) {
        case FrameKind::Spike: {
            const double y = geometry.YOfSpeed(frame.speed);
            if (std::floor(x) != lastSpikeX || std::floor(y) != lastSpikeY) {
                picture.items.emplace_back(MarkSymbol(Role::Spike, {x, y}, frame.tick));
                lastSpikeX = std::floor(x);
                lastSpikeY = std::floor(y);
            }
            break;
        }
        case FrameKind::SpeedBreak:
            speedBreaks.emplace_back(MarkSymbol(Role::SpeedBreak, {x, geometry.YOfSpeed(frame.speed)}, frame.tick));
            break;
        case FrameKind::DistanceBreak:
            distanceBreaks.emplace_back(MarkSymbol(Role::DistanceBreak, {x, geometry.plotTop + 6.0}, frame.tick));
            break;
        default:
            break;
        }
    }
    std::move(speedBreaks.begin(), speedBreaks.end(), std::back_inserter(picture.items));
    std::move(distanceBreaks.begin(), distanceBreaks.end(), std::back_inserter(picture.items));

    picture.items.emplace_back(PlotOutline(plot));
    std::move(labels.begin(), labels.end(), std::back_inserter(picture.items));
    picture.items.emplace_back(std::move(title));
    std::move(legend.items.begin(), legend.items.end(), std::back_inserter(picture.items));
    return graph;
}

}  // namespace kolvari::pictures
