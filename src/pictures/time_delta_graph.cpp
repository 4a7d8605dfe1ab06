/*
 * Turns the alignment's delta points into a finished picture with a title, legend, grid, zero
 * line, marks and the delta curve. The legend is laid out first because its bottom edge fixes the
 * plot's top; the points' range then fixes xOf and yOf, the two mappings that place the data. Text
 * labels are gathered in a list of their own while the shapes are added, and join the picture only
 * after the mark labels have been placed. With nothing to plot, a message takes the graph's place.
 */
#include "pictures/time_delta_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pictures/graph_parts.h"
#include "pictures/label_placement.h"
#include "pictures/nice_scale.h"
#include "pictures/number_text.h"
#include "pictures/picture_style.h"
#include "text/filled_text.h"

namespace kolvari::pictures {
namespace {

// A mark's word, then a split's delta in ticks ("finish -0.25 s" from
// `withDelta`, "finish %1 s"); the word alone without one.
std::string SplitText(const std::string& word, const std::string& withDelta, std::optional<std::int64_t> delta) {
    if (!delta) {
        return word;
    }
    // Ticks are hundredths of a second, so a delta of -25 is handed on as -0.25 with two decimals.
    return FilledText(withDelta, {SignedNumberLabel(static_cast<double>(*delta) / 100.0, 2)});
}

}  // namespace

DeltaGraph BuildTimeDeltaGraph(const DrawnRuns& drawn, int width, int height) {
    const std::vector<RunInPicture> runs = RunsInPicture(drawn);
    const PictureTexts& texts = TextsOf(drawn);
    DeltaGraph graph;
    Picture& picture = graph.picture;
    picture = BlankPicture(width, height);
    Text title = MakeText(Role::Title, {12.0, 22.0}, RunsTitle(texts.timeDeltaOverDistance, runs, texts), kTitleSize,
                          TextAnchor::Start, kTextColour, true);
    // Comes before the alignment check because a lone run is an ordinary case that needs no
    // alignment. Past this test runs[0] and runs[1] exist.
    if (runs.size() < 2) {
        AddMessage(picture, std::move(title), texts.noReference);
        return graph;
    }
    if (drawn.alignment == nullptr) {
        throw std::logic_error("a time delta without the runs' alignment");
    }
    const RunAlignment& alignment = *drawn.alignment;
    const RunInPicture& reference = runs[0];
    const RunInPicture& run = runs[1];
    const std::vector<DeltaPoint>& points = alignment.delta;
    if (points.empty()) {
        AddMessage(picture, std::move(title), texts.noFramesFromStart);
        return graph;
    }
    graph.hasPoints = true;

    // One flag decides both the legend entry and the mark, so neither appears without the other.
    // Tick 0 stands for no checkpoint, and one after the finish is left out.
    const bool hasCheckpoint = reference.summary.CheckpointTick != 0 &&
                               AmongFrames(reference.trace, reference.summary.CheckpointTick) &&
                               reference.summary.CheckpointTick <= reference.summary.FinishTick;

    std::vector<LegendEntry> entries;
    entries.push_back({FilledText(texts.timeDeltaLegend, {run.label, reference.label}), true, run.colour, 2.0, false,
                       Role::TimeDelta});
    if (hasCheckpoint) {
        entries.push_back({texts.checkpoint, true, kCheckpointColour, 1.5, true, Role::Checkpoint});
    }
    entries.push_back({texts.finish, true, kFinishColour, 1.5, false, Role::Finish});
    const double plotBottom = picture.height - 38.0;
    Picture legend;
    // Laid out into a separate picture so that its items can be appended last, although its bottom
    // is needed now for plotTop.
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
    // The floor of 0.1 keeps top - bottom at about 0.2 or more, so yOf does not divide by zero
    // even when all deltas are 0. Deltas from 0.5 to 2.0 give slowest 2.0, fastest 0, room 0.12
    // and a range of -0.12 to 2.12.
    const double room = std::max(0.06 * (slowest - fastest), 0.1);
    const double top = slowest + room;
    const double bottom = fastest - room;
    const auto xOf = [&](double metres) { return plotLeft + metres * plotWidth / farthest; };
    // Pixel y grows downwards, so top lands on plotTop and bottom on plotBottom.
    const auto yOf = [&](double seconds) { return plotTop + (top - seconds) * plotHeight / (top - bottom); };

    const Rectangle plot = PlotArea(plotLeft, plotTop, plotWidth, plotHeight);
    picture.items.emplace_back(plot);
    std::vector<Item> labels;
    Polyline grid;
    grid.meaning.role = Role::Grid;
    // Asks for about one tick per 40 pixels, within 2 to 8: a plot 300 pixels high asks for 7.
    const AxisTicks seconds = NiceTicks(bottom, top, std::clamp(static_cast<int>(plotHeight / 40.0), 2, 8));
    for (int i = 0; i < seconds.count; ++i) {
        const double y = yOf(seconds.Value(i));
        grid.parts.push_back({kGridColour, {{plotLeft, y}, {plotLeft + plotWidth, y}}});
        labels.emplace_back(MakeText(Role::AxisLabel, {plotLeft - 5.0, y + 4.0},
                                     SignedNumberLabel(seconds.Value(i), seconds.decimals), kLabelSize, TextAnchor::End));
    }
    AddVerticalGrid(grid, labels, 0.0, farthest, plotTop, plotBottom, plotWidth, xOf);
    picture.items.emplace_back(std::move(grid));
    labels.emplace_back(MakeText(Role::AxisLabel, {plotLeft + plotWidth / 2.0, plotBottom + 31.0},
                                 texts.referenceRouteAxis, kLabelSize,
                                 TextAnchor::Middle));
    labels.emplace_back(MakeText(Role::AxisLabel, {plotLeft - 5.0, plotTop - 8.0}, texts.seconds, kLabelSize, TextAnchor::End));
    labels.emplace_back(MakeText(Role::AxisLabel, {plotLeft + plotWidth, plotTop - 8.0},
                                 texts.behindAhead, kLabelSize, TextAnchor::End));

    Polyline zero;
    zero.meaning.role = Role::Axis;
    zero.width = 1.2;
    zero.parts.push_back({kAxisColour, {{plotLeft, yOf(0.0)}, {plotLeft + plotWidth, yOf(0.0)}}});
    picture.items.emplace_back(std::move(zero));

    // The reference's checkpoint and finish, each with the split's delta.
    GraphGeometry markArea;
    markArea.plotTop = plotTop;
    markArea.plotHeight = plotHeight;
    if (hasCheckpoint) {
        const std::int32_t tick = reference.summary.CheckpointTick;
        const double x = xOf((*reference.distances)[IndexNearTick(reference.trace, tick)]);
        picture.items.emplace_back(VerticalMark(Role::Checkpoint, tick, 1, x, kCheckpointColour, markArea));
        AddMarkLabel(labels, SplitText(texts.checkpoint, texts.checkpointDelta, alignment.checkpointDelta), x, plotTop + 14.0, false,
                     kCheckpointColour);
    }
    // Taken from the last delta point, so the mark stands exactly where the curve ends.
    const double finishX = xOf(points.back().distance);
    picture.items.emplace_back(
        VerticalMark(Role::Finish, reference.summary.FinishTick, 1, finishX, kFinishColour, markArea));
    AddMarkLabel(labels, SplitText(texts.finish, texts.finishDelta, alignment.finishDelta), finishX, plotTop + 14.0, true, kFinishColour);

    // At least one column, so that the clamp below never gets an upper bound under its lower one.
    const std::int64_t columns = std::max<std::int64_t>(1, static_cast<std::int64_t>(plotWidth));
    ColumnThinnedLine thinned(run.colour);
    for (const DeltaPoint& point : points) {
        // Finds the point's pixel column: with 700 columns over 1400 m, 703 m falls in column 351.
        // A point at the farthest distance gives 700, one past the end, which the clamp brings
        // back to 699.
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
    // Has to run before the labels are appended, while they are still a separate list; the marks
    // and the curve are already in the picture it is given.
    PlaceMarkLabels(labels, picture, plotTop, plotBottom);
    Append(picture, labels);
    picture.items.emplace_back(std::move(title));
    Append(picture, legend.items);
    return graph;
}

}  // namespace kolvari::pictures
