#include "pictures/compared_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "compare/run_comparison.h"
#include "compare/time_delta.h"
#include "pictures/graph_parts.h"
#include "pictures/map_parts.h"
#include "pictures/nice_scale.h"
#include "pictures/number_text.h"
#include "pictures/picture_style.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/svg_writer.h"
#include "platform/path_text.h"
#include "text/windows_1252.h"

namespace kolvari::pictures {
namespace {

// `bytes` with every byte that does not belong to a well-formed UTF-8
// sequence replaced by U+FFFD: a file name on Linux is bytes, and an SVG
// document must be UTF-8.
std::string ValidUtf8(std::string_view bytes) {
    std::string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        unsigned char low = 0x80;   // the second byte's range: no overlong forms, no surrogates
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        bool valid = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = byte(i + k);
            valid = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        }
        if (valid) {
            text.append(bytes.substr(i, length));
            i += length;
        } else {
            text += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return text;
}

// The file's name without its folders.
std::string_view FileName(std::string_view path) {
#ifdef _WIN32
    constexpr std::string_view kSeparators = "/\\:";
#else
    constexpr std::string_view kSeparators = "/";
#endif
    const std::size_t cut = path.find_last_of(kSeparators);
    const std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    return name.empty() ? path : name;
}

// One of the two runs as the pictures draw it: its summary and trace (empty
// ones for a run not given), its number in the SVG and its colour.
struct DrawnRun {
    const RaceSummary& summary;
    const RaceTrace& trace;
    const std::string& label;
    int number;
    Colour colour;
};

const RaceSummary kNoSummary {};
const RaceTrace kNoTrace {};

DrawnRun Drawn(const ComparedRun& run, int number, Colour colour) {
    return {run.summary != nullptr ? *run.summary : kNoSummary, run.trace != nullptr ? *run.trace : kNoTrace,
            run.label, number, colour};
}

std::vector<DrawnRun> BothRuns(const RunPair& runs) {
    return {Drawn(runs.reference, 1, kReferenceColour), Drawn(runs.run, 2, kRunColour)};
}

// "Speed over distance, track: Track 05"; both tracks when they differ.
std::string PairTitle(const std::string& what, const RaceSummary& reference, const RaceSummary& run) {
    std::string title = what;
    if (reference.TrackName == run.TrackName) {
        if (!reference.TrackName.empty()) {
            title += ", track: " + Windows1252ToUtf8(reference.TrackName);
        }
    } else {
        title += ", tracks: " + Windows1252ToUtf8(reference.TrackName) + " / " + Windows1252ToUtf8(run.TrackName);
    }
    return title;
}

// The frame nearest `tick` inside the trace (which is one frame a tick).
std::size_t IndexNearTick(const RaceTrace& trace, std::int32_t tick) {
    const std::int64_t index = static_cast<std::int64_t>(tick) - trace.front().tick;
    return static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(trace.size()) - 1));
}

bool AmongFrames(const RaceTrace& trace, std::int32_t tick) {
    return !trace.empty() && tick >= trace.front().tick && tick <= trace.back().tick;
}

// The route distance of every frame since the run's start tick (before it
// negative when the rider moved before the start), as TimeDeltaOverDistance
// measures it.
std::vector<double> DistancesFromStart(const RaceSummary& summary, const RaceTrace& trace) {
    std::vector<double> distances = RouteDistances(trace);
    if (!distances.empty()) {
        const double origin = distances[IndexNearTick(trace, summary.StartTick)];
        for (double& distance : distances) {
            distance -= origin;
        }
    }
    return distances;
}

// A run's mark as its pictures draw it: the symbol outlined in the run's
// colour, so that the marks of the two runs can be told apart.
Marker RunMark(Role role, Point centre, std::int32_t tick, const DrawnRun& run) {
    Marker marker = MarkSymbol(role, centre, tick);
    marker.meaning.run = run.number;
    if (role != Role::Spike) {
        marker.outline = run.colour;
        marker.outlineWidth = 1.5;
    }
    return marker;
}

// The legend entries of the two runs' lines.
void AddRunEntries(std::vector<LegendEntry>& entries, const std::vector<DrawnRun>& runs) {
    for (const DrawnRun& run : runs) {
        entries.push_back({run.label, true, run.colour, 2.0, false, Role::Speed});
    }
}

// Lays the legend out under the title, or leaves it out when it would leave
// the plot less than 40 % of the picture; returns the bottom of what was laid out.
double PlaceLegend(Picture& legend, const Picture& picture, const std::vector<LegendEntry>& entries,
                   double plotBottom, double gapBelow) {
    const double bottom = AddLegend(legend, 12.0, 30.0, picture.width - 12.0, entries);
    if (plotBottom - (bottom + gapBelow) < 0.4 * picture.height) {
        legend.items.clear();
        return 30.0;
    }
    return bottom;
}

void Append(Picture& picture, std::vector<Item>& items) {
    std::move(items.begin(), items.end(), std::back_inserter(picture.items));
    items.clear();
}

// The distance axis of the compared speed graph: metres onto the plot.
struct DistanceScale {
    double low = 0.0;
    double high = 1.0;
    double left = 0.0;
    double width = 1.0;

    double X(double metres) const { return left + (metres - low) * width / (high - low); }
    std::int64_t Column(double metres, std::int64_t columns) const {
        const double column = std::floor((metres - low) * static_cast<double>(columns) / (high - low));
        return static_cast<std::int64_t>(std::clamp(column, 0.0, static_cast<double>(columns - 1)));
    }
};

void AddVerticalGrid(Polyline& grid, std::vector<Item>& labels, double low, double high, double plotTop,
                     double plotBottom, double plotWidth, const std::function<double(double)>& x) {
    const int count = std::clamp(static_cast<int>(plotWidth / 90.0), 2, 12);
    const AxisTicks ticks = NiceTicks(low, high, count);
    for (int i = 0; i < ticks.count; ++i) {
        const double at = x(ticks.Value(i));
        grid.parts.push_back({kGridColour, {{at, plotTop}, {at, plotBottom}}});
        labels.emplace_back(MakeText(Role::AxisLabel, {at, plotBottom + 15.0},
                                     FixedText(ticks.Value(i), ticks.decimals), kLabelSize, TextAnchor::Middle));
    }
}

}  // namespace

std::string RunLabel(const RaceSummary& summary, const std::string& path) {
    const std::string name =
        summary.RacerName.empty() ? std::string("(no name)") : Windows1252ToUtf8(summary.RacerName);
    return name + " (" + ValidUtf8(PathAsUtf8(std::string(FileName(path)))) + ")";
}

SpeedGraph BuildComparedSpeedGraph(const RunPair& pair, int width, int height) {
    const std::vector<DrawnRun> runs = BothRuns(pair);
    SpeedGraph graph;
    Picture& picture = graph.picture;
    picture = BlankPicture(width, height);
    Text title = MakeText(Role::Title, {12.0, 22.0}, PairTitle("Speed over distance", runs[0].summary, runs[1].summary),
                          kTitleSize, TextAnchor::Start, kTextColour, true);
    if (runs[0].trace.empty() && runs[1].trace.empty()) {
        AddMessage(picture, std::move(title), "No frames to draw");
        return graph;
    }
    graph.hasFrames = true;

    std::vector<std::vector<double>> distances;
    DistanceScale scale;
    float fastest = 0.0f;
    for (const DrawnRun& run : runs) {
        distances.push_back(DistancesFromStart(run.summary, run.trace));
        for (const double distance : distances.back()) {
            scale.low = std::min(scale.low, distance);
            scale.high = std::max(scale.high, distance);
        }
        for (const TraceFrame& frame : run.trace) {
            if (OnSpeedLine(frame.kind) && frame.speed > fastest) {
                fastest = frame.speed;
            }
        }
    }
    scale.high = std::max(scale.high, scale.low + 1.0);

    std::vector<LegendEntry> entries;
    AddRunEntries(entries, runs);
    entries.push_back({"spike", false, {}, 0.0, false, Role::Spike});
    entries.push_back({"distance break", false, {}, 0.0, false, Role::DistanceBreak});
    entries.push_back({"speed break", false, {}, 0.0, false, Role::SpeedBreak});
    entries.push_back({"start", true, kStartColour, 1.5, false, Role::Start});
    if (runs[0].summary.CheckpointTick != 0 || runs[1].summary.CheckpointTick != 0) {
        entries.push_back({"checkpoint", true, kCheckpointColour, 1.5, true, Role::Checkpoint});
    }
    entries.push_back({"finish", true, kFinishColour, 1.5, false, Role::Finish});
    const double plotBottom = picture.height - 38.0;
    Picture legend;
    const double legendBottom = PlaceLegend(legend, picture, entries, plotBottom, 22.0);

    // The geometry's tick scale is the reference's frames spread over the
    // plot; the picture's x follows the distance, not the ticks.
    GraphGeometry& geometry = graph.geometry;
    geometry.plotLeft = 54.0;
    geometry.plotTop = legendBottom + 22.0;
    geometry.plotWidth = picture.width - 14.0 - geometry.plotLeft;
    geometry.plotHeight = plotBottom - geometry.plotTop;
    const RaceTrace& ticks = runs[0].trace.empty() ? runs[1].trace : runs[0].trace;
    geometry.firstTick = ticks.front().tick;
    geometry.lastTick = std::max(ticks.back().tick, static_cast<std::int32_t>(ticks.front().tick + 1));
    geometry.startTick = runs[0].summary.StartTick;
    geometry.topSpeed = SpeedScaleTop(fastest);
    scale.left = geometry.plotLeft;
    scale.width = geometry.plotWidth;

    const Rectangle plot = PlotArea(geometry.plotLeft, geometry.plotTop, geometry.plotWidth, geometry.plotHeight);
    picture.items.emplace_back(plot);
    std::vector<Item> labels;
    Polyline grid;
    grid.meaning.role = Role::Grid;
    AddSpeedGrid(grid, labels, geometry);
    AddVerticalGrid(grid, labels, scale.low, scale.high, geometry.plotTop, plotBottom, geometry.plotWidth,
                    [&scale](double metres) { return scale.X(metres); });
    picture.items.emplace_back(std::move(grid));
    labels.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft + geometry.plotWidth / 2.0, plotBottom + 31.0},
                                 "distance along each run's own route (m), 0 at its start", kLabelSize,
                                 TextAnchor::Middle));
    labels.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft - 5.0, geometry.plotTop - 8.0}, "km/h",
                                 kLabelSize, TextAnchor::End));

    // Start, checkpoint and finish of each run where it had ridden that far;
    // the reference's words along the bottom, the run's along the top.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const DrawnRun& run = runs[r];
        const bool atBottom = r == 0;
        const auto addLine = [&](Role role, std::int32_t tick, Colour colour, const char* word, double rowOffset,
                                 bool before) {
            if (!AmongFrames(run.trace, tick)) {
                return;
            }
            const double x = scale.X(distances[r][IndexNearTick(run.trace, tick)]);
            picture.items.emplace_back(VerticalMark(role, tick, run.number, x, colour, geometry));
            const double y = atBottom ? plotBottom - 5.0 - rowOffset : geometry.plotTop + 36.0 + rowOffset;
            AddMarkLabel(labels, word, x, y, before, run.colour, run.number);
        };
        addLine(Role::Start, run.summary.StartTick, kStartColour, "start", 0.0, false);
        if (run.summary.CheckpointTick != 0) {
            addLine(Role::Checkpoint, run.summary.CheckpointTick, kCheckpointColour, "checkpoint", 14.0, false);
        }
        addLine(Role::Finish, run.summary.FinishTick, kFinishColour, "finish", 0.0, true);
    }

    // The speed lines over distance, each thinned to two points a pixel column.
    const std::int64_t columns = std::max<std::int64_t>(1, static_cast<std::int64_t>(geometry.plotWidth));
    for (std::size_t r = 0; r < runs.size(); ++r) {
        ColumnThinnedLine thinned(runs[r].colour);
        std::int32_t previousTick = 0;
        for (std::size_t i = 0; i < runs[r].trace.size(); ++i) {
            const TraceFrame& frame = runs[r].trace[i];
            if (!OnSpeedLine(frame.kind)) {
                continue;
            }
            const double metres = distances[r][i];
            thinned.Add(scale.Column(metres, columns), frame.speed, {scale.X(metres), geometry.YOfSpeed(frame.speed)},
                        static_cast<std::int64_t>(frame.tick) - previousTick <= 1);
            previousTick = frame.tick;
        }
        Polyline line;
        line.meaning = Semantics {Role::Speed, false, 0, runs[r].number};
        line.width = 1.5;
        line.parts = thinned.Finish();
        if (!line.parts.empty()) {   // a run without frames draws no line
            picture.items.emplace_back(std::move(line));
        }
    }

    // Spikes (one ring a pixel) and every break, each run's in its own row at the top.
    std::vector<Item> speedBreaks;
    std::vector<Item> distanceBreaks;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        double lastSpikeX = -1.0;
        double lastSpikeY = -1.0;
        const double breakRow = geometry.plotTop + 6.0 + 11.0 * static_cast<double>(r);
        for (std::size_t i = 0; i < runs[r].trace.size(); ++i) {
            const TraceFrame& frame = runs[r].trace[i];
            const double x = scale.X(distances[r][i]);
            switch (frame.kind) {
            case FrameKind::Spike: {
                const double y = geometry.YOfSpeed(frame.speed);
                if (std::floor(x) != lastSpikeX || std::floor(y) != lastSpikeY) {
                    picture.items.emplace_back(RunMark(Role::Spike, {x, y}, frame.tick, runs[r]));
                    lastSpikeX = std::floor(x);
                    lastSpikeY = std::floor(y);
                }
                break;
            }
            case FrameKind::SpeedBreak:
                speedBreaks.emplace_back(
                    RunMark(Role::SpeedBreak, {x, geometry.YOfSpeed(frame.speed)}, frame.tick, runs[r]));
                break;
            case FrameKind::DistanceBreak:
                distanceBreaks.emplace_back(RunMark(Role::DistanceBreak, {x, breakRow}, frame.tick, runs[r]));
                break;
            default:
                break;
            }
        }
    }
    Append(picture, speedBreaks);
    Append(picture, distanceBreaks);

    picture.items.emplace_back(PlotOutline(plot));
    Append(picture, labels);
    picture.items.emplace_back(std::move(title));
    Append(picture, legend.items);
    return graph;
}

RouteMap BuildComparedRouteMap(const RunPair& pair, int width, int height, std::optional<MapPlane> plane) {
    const std::vector<DrawnRun> runs = BothRuns(pair);
    RouteMap map;
    Picture& picture = map.picture;
    picture = BlankPicture(width, height);
    MapGeometry& geometry = map.geometry;
    geometry.plane = plane.value_or(WidestPlane(runs[0].trace));
    Text title = MakeText(Role::Title, {12.0, 22.0},
                          PairTitle(std::string("Route (") + PlaneName(geometry.plane) + ")", runs[0].summary,
                                    runs[1].summary),
                          kTitleSize, TextAnchor::Start, kTextColour, true);

    // One scale for both: the extent of every position of either run.
    Extent across;
    Extent up;
    for (const DrawnRun& run : runs) {
        for (const TraceFrame& frame : run.trace) {
            if (IsMapped(frame.position)) {
                const auto [a, b] = PlaneCoordinates(geometry.plane, frame.position);
                across.Add(a);
                up.Add(b);
            }
        }
    }
    if (across.Empty()) {
        AddMessage(picture, std::move(title), "No positions to draw");
        return map;
    }
    map.hasFrames = true;

    std::vector<LegendEntry> entries;
    AddRunEntries(entries, runs);
    entries.push_back({"start", false, {}, 0.0, false, Role::Start});
    if (runs[0].summary.CheckpointTick != 0 || runs[1].summary.CheckpointTick != 0) {
        entries.push_back({"checkpoint", false, {}, 0.0, false, Role::Checkpoint});
    }
    entries.push_back({"finish", false, {}, 0.0, false, Role::Finish});
    entries.push_back({"distance break", false, {}, 0.0, false, Role::DistanceBreak});
    entries.push_back({"speed break", false, {}, 0.0, false, Role::SpeedBreak});
    const double plotBottom = picture.height - 36.0;
    Picture legend;
    const double legendBottom = PlaceLegend(legend, picture, entries, plotBottom, 8.0);

    geometry.plotLeft = 12.0;
    geometry.plotTop = legendBottom + 8.0;
    geometry.plotWidth = picture.width - 12.0 - geometry.plotLeft;
    geometry.plotHeight = plotBottom - geometry.plotTop;
    FitToPlot(geometry, across, up);
    picture.items.emplace_back(MapPlot(geometry));

    for (const DrawnRun& run : runs) {
        RouteLine route(geometry, run.colour);
        for (const TraceFrame& frame : run.trace) {
            route.Add(frame);
        }
        Polyline line = route.Finish();
        line.meaning.run = run.number;
        if (!line.parts.empty()) {
            picture.items.emplace_back(std::move(line));
        }
    }
    for (const DrawnRun& run : runs) {
        for (const Role role : {Role::SpeedBreak, Role::DistanceBreak}) {
            const FrameKind kind = role == Role::SpeedBreak ? FrameKind::SpeedBreak : FrameKind::DistanceBreak;
            for (const TraceFrame& frame : run.trace) {
                if (frame.kind == kind) {
                    picture.items.emplace_back(RunMark(role, geometry.ToPicture(frame.position), frame.tick, run));
                }
            }
        }
    }
    for (const DrawnRun& run : runs) {
        const auto addPlace = [&](Role role, std::int32_t tick) {
            const TraceFrame* frame = FrameAtTick(run.trace, tick);
            if (frame != nullptr && IsMapped(frame->position)) {
                picture.items.emplace_back(RunMark(role, geometry.ToPicture(frame->position), tick, run));
            }
        };
        addPlace(Role::Start, run.summary.StartTick);
        if (run.summary.CheckpointTick != 0) {
            addPlace(Role::Checkpoint, run.summary.CheckpointTick);
        }
        addPlace(Role::Finish, run.summary.FinishTick);
    }

    AddScaleBar(picture, geometry, plotBottom + 18.0);
    picture.items.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft + geometry.plotWidth, plotBottom + 22.0},
                                        PlaneAxesText(geometry.plane), kLabelSize, TextAnchor::End));
    picture.items.emplace_back(std::move(title));
    Append(picture, legend.items);
    return map;
}

DeltaGraph BuildTimeDeltaGraph(const RunPair& pair, int width, int height) {
    const std::vector<DrawnRun> runs = BothRuns(pair);
    const DrawnRun& reference = runs[0];
    const DrawnRun& run = runs[1];
    DeltaGraph graph;
    Picture& picture = graph.picture;
    picture = BlankPicture(width, height);
    Text title = MakeText(Role::Title, {12.0, 22.0},
                          PairTitle("Time delta over distance", reference.summary, run.summary), kTitleSize,
                          TextAnchor::Start, kTextColour, true);
    const std::vector<DeltaPoint> points =
        TimeDeltaOverDistance(reference.summary, reference.trace, run.summary, run.trace);
    if (points.empty()) {
        AddMessage(picture, std::move(title), "No time delta to draw: a run has no frames from its start on");
        return graph;
    }
    graph.hasPoints = true;

    const RunComparison comparison = CompareRuns(reference.summary, run.summary);
    const std::vector<double> referenceDistances = DistancesFromStart(reference.summary, reference.trace);
    const bool hasCheckpoint = reference.summary.CheckpointTick != 0 &&
                               AmongFrames(reference.trace, reference.summary.CheckpointTick) &&
                               reference.summary.CheckpointTick <= reference.summary.FinishTick;

    std::vector<LegendEntry> entries;
    entries.push_back({"time delta: " + run.label + " minus " + reference.label, true, run.colour, 2.0, false,
                       Role::TimeDelta});
    if (hasCheckpoint) {
        entries.push_back({"checkpoint", true, kCheckpointColour, 1.5, true, Role::Checkpoint});
    }
    entries.push_back({"finish", true, kFinishColour, 1.5, false, Role::Finish});
    const double plotBottom = picture.height - 38.0;
    Picture legend;
    const double legendBottom = PlaceLegend(legend, picture, entries, plotBottom, 22.0);

    const double plotLeft = 64.0;
    const double plotTop = legendBottom + 22.0;
    const double plotWidth = picture.width - 14.0 - plotLeft;
    const double plotHeight = plotBottom - plotTop;

    // x: metres of the reference's route from its start to its finish; y:
    // seconds, the zero line always inside, a little room above and below.
    const double farthest = std::max(points.back().distance, 1.0);
    double slowest = 0.0;
    double fastest = 0.0;
    for (const DeltaPoint& point : points) {
        slowest = std::max(slowest, point.seconds);
        fastest = std::min(fastest, point.seconds);
    }
    const double room = std::max(0.06 * (slowest - fastest), 0.1);
    const double top = slowest + room;
    const double bottom = fastest - room;
    const auto xOf = [&](double metres) { return plotLeft + metres * plotWidth / farthest; };
    const auto yOf = [&](double seconds) { return plotTop + (top - seconds) * plotHeight / (top - bottom); };

    const Rectangle plot = PlotArea(plotLeft, plotTop, plotWidth, plotHeight);
    picture.items.emplace_back(plot);
    std::vector<Item> labels;
    Polyline grid;
    grid.meaning.role = Role::Grid;
    const AxisTicks seconds = NiceTicks(bottom, top, std::clamp(static_cast<int>(plotHeight / 40.0), 2, 8));
    for (int i = 0; i < seconds.count; ++i) {
        const double y = yOf(seconds.Value(i));
        grid.parts.push_back({kGridColour, {{plotLeft, y}, {plotLeft + plotWidth, y}}});
        labels.emplace_back(MakeText(Role::AxisLabel, {plotLeft - 5.0, y + 4.0},
                                     SignedText(seconds.Value(i), seconds.decimals), kLabelSize, TextAnchor::End));
    }
    AddVerticalGrid(grid, labels, 0.0, farthest, plotTop, plotBottom, plotWidth, xOf);
    picture.items.emplace_back(std::move(grid));
    labels.emplace_back(MakeText(Role::AxisLabel, {plotLeft + plotWidth / 2.0, plotBottom + 31.0},
                                 "distance along the reference's route (m), 0 at its start", kLabelSize,
                                 TextAnchor::Middle));
    labels.emplace_back(MakeText(Role::AxisLabel, {plotLeft - 5.0, plotTop - 8.0}, "s", kLabelSize, TextAnchor::End));
    labels.emplace_back(MakeText(Role::AxisLabel, {plotLeft + plotWidth, plotTop - 8.0},
                                 "above 0: the run is behind, below: ahead", kLabelSize, TextAnchor::End));

    Polyline zero;
    zero.meaning.role = Role::Axis;
    zero.width = 1.2;
    zero.parts.push_back({kAxisColour, {{plotLeft, yOf(0.0)}, {plotLeft + plotWidth, yOf(0.0)}}});
    picture.items.emplace_back(std::move(zero));

    // The reference's checkpoint and finish, each with the split's delta.
    GraphGeometry markArea;
    markArea.plotTop = plotTop;
    markArea.plotHeight = plotHeight;
    const auto splitDelta = [&](const char* item) {
        for (const SplitRow& split : comparison.splits) {
            if (std::string_view(split.item) == item) {
                std::string text(" ");
                text += SignedText(static_cast<double>(split.delta) / 100.0, 2);
                text += " s";
                return text;
            }
        }
        return std::string();
    };
    if (hasCheckpoint) {
        const std::int32_t tick = reference.summary.CheckpointTick;
        const double x = xOf(referenceDistances[IndexNearTick(reference.trace, tick)]);
        picture.items.emplace_back(VerticalMark(Role::Checkpoint, tick, 1, x, kCheckpointColour, markArea));
        AddMarkLabel(labels, "checkpoint" + splitDelta("checkpoint_time_s"), x, plotTop + 14.0, false,
                     kCheckpointColour);
    }
    const double finishX = xOf(points.back().distance);
    picture.items.emplace_back(
        VerticalMark(Role::Finish, reference.summary.FinishTick, 1, finishX, kFinishColour, markArea));
    AddMarkLabel(labels, "finish" + splitDelta("finish_time_s"), finishX, plotTop + 14.0, true, kFinishColour);

    const std::int64_t columns = std::max<std::int64_t>(1, static_cast<std::int64_t>(plotWidth));
    ColumnThinnedLine thinned(run.colour);
    for (const DeltaPoint& point : points) {
        const double column = std::floor(point.distance * static_cast<double>(columns) / farthest);
        thinned.Add(static_cast<std::int64_t>(std::clamp(column, 0.0, static_cast<double>(columns - 1))),
                    point.seconds, {xOf(point.distance), yOf(point.seconds)}, true);
    }
    Polyline line;
    line.meaning.role = Role::TimeDelta;
    line.width = 2.0;
    line.parts = thinned.Finish();
    picture.items.emplace_back(std::move(line));

    picture.items.emplace_back(PlotOutline(plot));
    Append(picture, labels);
    picture.items.emplace_back(std::move(title));
    Append(picture, legend.items);
    return graph;
}

std::string ComparedGraphSvg(const RunPair& runs) {
    return PictureToSvg(BuildComparedSpeedGraph(runs, kGraphSvgWidth, kGraphSvgHeight).picture);
}

std::string ComparedMapSvg(const RunPair& runs) {
    return PictureToSvg(BuildComparedRouteMap(runs, kMapSvgWidth, kMapSvgHeight).picture);
}

std::string TimeDeltaSvg(const RunPair& runs) {
    return PictureToSvg(BuildTimeDeltaGraph(runs, kDeltaSvgWidth, kDeltaSvgHeight).picture);
}

}  // namespace kolvari::pictures
