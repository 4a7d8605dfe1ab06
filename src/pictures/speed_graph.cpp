#include "pictures/speed_graph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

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

bool OnSpeedLine(FrameKind kind) { return kind == FrameKind::Step || kind == FrameKind::SpeedBreak; }

// The least and the greatest speed of the frames in one pixel column.
struct ColumnExtremes {
    std::int64_t column = -1;
    std::int32_t minTick = 0;
    float minSpeed = 0.0f;
    std::int32_t maxTick = 0;
    float maxSpeed = 0.0f;
};

// The speed line, at most two points a pixel column: a column's least and
// greatest speed in the order they came. The line breaks only where frames
// left out of it leave a whole column empty.
Polyline ThinnedSpeedLine(const RaceTrace& trace, const GraphGeometry& geometry) {
    const std::int64_t columns = std::max<std::int64_t>(1, static_cast<std::int64_t>(geometry.plotWidth));
    const std::int64_t span = static_cast<std::int64_t>(geometry.lastTick) - geometry.firstTick;
    Polyline line;
    line.meaning.role = Role::Speed;
    line.width = 1.5;
    std::vector<Point> part;
    const auto endPart = [&] {
        if (part.size() == 1) {
            part.push_back(part.front());  // a lone point still shows as a dot
        }
        if (!part.empty()) {
            line.parts.push_back({kSpeedColour, std::move(part)});
        }
        part.clear();
    };
    ColumnExtremes column;
    const auto flush = [&] {
        if (column.column < 0) {
            return;
        }
        const auto add = [&](std::int32_t tick, float speed) {
            part.push_back({geometry.XOfTick(tick), geometry.YOfSpeed(speed)});
        };
        if (column.minTick == column.maxTick) {
            add(column.minTick, column.minSpeed);
        } else if (column.minTick < column.maxTick) {
            add(column.minTick, column.minSpeed);
            add(column.maxTick, column.maxSpeed);
        } else {
            add(column.maxTick, column.maxSpeed);
            add(column.minTick, column.minSpeed);
        }
    };
    std::int32_t previousTick = 0;
    for (const TraceFrame& frame : trace) {
        if (!OnSpeedLine(frame.kind)) {
            continue;
        }
        const std::int64_t index =
            std::clamp<std::int64_t>((static_cast<std::int64_t>(frame.tick) - geometry.firstTick) * columns / span, 0,
                                     columns - 1);
        if (index == column.column) {
            if (frame.speed < column.minSpeed) {
                column.minSpeed = frame.speed;
                column.minTick = frame.tick;
            }
            if (frame.speed > column.maxSpeed) {
                column.maxSpeed = frame.speed;
                column.maxTick = frame.tick;
            }
        } else {
            const bool gap = column.column >= 0 && static_cast<std::int64_t>(frame.tick) - previousTick > 1 &&
                             index > column.column + 1;
            flush();
            if (gap) {
                endPart();
            }
            column = {index, frame.tick, frame.speed, frame.tick, frame.speed};
        }
        previousTick = frame.tick;
    }
    flush();
    endPart();
    return line;
}

Polyline VerticalMark(Role role, std::int32_t tick, Colour colour, const GraphGeometry& geometry) {
    Polyline mark;
    mark.meaning = Semantics {role, true, tick, 1};
    mark.width = 1.5;
    mark.dashed = role == Role::Checkpoint;
    const double x = geometry.XOfTick(tick);
    mark.parts.push_back({colour, {{x, geometry.plotTop}, {x, geometry.plotTop + geometry.plotHeight}}});
    return mark;
}

void AddAxes(Picture& picture, const GraphGeometry& geometry, std::vector<Item>& labels) {
    const double bottom = geometry.plotTop + geometry.plotHeight;
    const double right = geometry.plotLeft + geometry.plotWidth;
    Polyline grid;
    grid.meaning.role = Role::Grid;
    grid.width = 1.0;

    const int speedCount = std::clamp(static_cast<int>(geometry.plotHeight / 40.0), 2, 8);
    const AxisTicks speeds = NiceTicks(0.0, geometry.topSpeed, speedCount);
    for (int i = 0; i < speeds.count; ++i) {
        const double y = geometry.YOfSpeed(speeds.Value(i));
        grid.parts.push_back({kGridColour, {{geometry.plotLeft, y}, {right, y}}});
        labels.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft - 5.0, y + 4.0},
                                     FixedText(speeds.Value(i), speeds.decimals), kLabelSize, TextAnchor::End));
    }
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

void AddMarkLabel(std::vector<Item>& labels, const char* word, double x, double y, bool before, Colour colour) {
    labels.emplace_back(MakeText(Role::MarkLabel, {before ? x - 4.0 : x + 4.0, y}, word, kLabelSize,
                                 before ? TextAnchor::End : TextAnchor::Start, colour));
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
    picture.width = std::clamp(width, kMinPictureWidth, kMaxPictureSide);
    picture.height = std::clamp(height, kMinPictureHeight, kMaxPictureSide);
    const double pictureWidth = picture.width;
    const double pictureHeight = picture.height;

    Rectangle background;
    background.meaning.role = Role::Background;
    background.width = pictureWidth;
    background.height = pictureHeight;
    background.fill = kBackground;
    picture.items.emplace_back(background);

    Text title = MakeText(Role::Title, {12.0, 22.0}, RunTitle(summary, "Speed"), kTitleSize, TextAnchor::Start,
                          kTextColour, true);
    if (trace.empty()) {
        picture.items.emplace_back(std::move(title));
        picture.items.emplace_back(MakeText(Role::Message, {pictureWidth / 2.0, pictureHeight / 2.0},
                                            "No frames to draw", kTitleSize, TextAnchor::Middle));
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
    // A little room above the fastest step, so the line does not run along the edge.
    geometry.topSpeed = NiceCeiling(std::max(10.0, 1.04 * static_cast<double>(fastest)), 5);

    Rectangle plot;
    plot.meaning.role = Role::PlotArea;
    plot.left = geometry.plotLeft;
    plot.top = geometry.plotTop;
    plot.width = geometry.plotWidth;
    plot.height = geometry.plotHeight;
    plot.fill = kWhite;
    picture.items.emplace_back(plot);

    std::vector<Item> labels;
    AddAxes(picture, geometry, labels);

    const auto inRange = [&](std::int32_t tick) { return tick >= geometry.firstTick && tick <= geometry.lastTick; };
    const double labelY = geometry.plotTop + geometry.plotHeight - 5.0;
    if (inRange(summary.StartTick)) {
        picture.items.emplace_back(VerticalMark(Role::Start, summary.StartTick, kStartColour, geometry));
        AddMarkLabel(labels, "start", geometry.XOfTick(summary.StartTick), labelY, false, kStartColour);
    }
    if (summary.CheckpointTick != 0 && inRange(summary.CheckpointTick)) {
        picture.items.emplace_back(VerticalMark(Role::Checkpoint, summary.CheckpointTick, kCheckpointColour, geometry));
        AddMarkLabel(labels, "checkpoint", geometry.XOfTick(summary.CheckpointTick), labelY - 14.0, false,
                     kCheckpointColour);
    }
    if (inRange(summary.FinishTick)) {
        picture.items.emplace_back(VerticalMark(Role::Finish, summary.FinishTick, kFinishColour, geometry));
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

    Rectangle outline = plot;
    outline.filled = false;
    outline.outlined = true;
    outline.outline = kAxisColour;
    picture.items.emplace_back(outline);
    std::move(labels.begin(), labels.end(), std::back_inserter(picture.items));
    picture.items.emplace_back(std::move(title));
    std::move(legend.items.begin(), legend.items.end(), std::back_inserter(picture.items));
    return graph;
}

}  // namespace kolvari::pictures
