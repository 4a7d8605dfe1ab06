/*
 * Draws speed against race time for one run and against distance for several. BuildSpeedGraph
 * places the legend first, because its bottom edge fixes the top of the plot, and then fills the
 * geometry that the scales read. Across hides the choice of axis: lines, marks and grid ask it for
 * their x. The marks are counted once up front, and those counts decide both the legend's words
 * and whether marks merge. Items are appended in painting order: plot, grid, event lines, speed
 * lines, marks, outline, labels, title, legend.
 */
#include "pictures/speed_graph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pictures/graph_parts.h"
#include "pictures/mark_merger.h"
#include "pictures/label_placement.h"
#include "pictures/picture_style.h"

namespace kolvari::pictures {
namespace {

// Where the frames of the runs lie across the plot: by race time (one run,
// through the geometry's ticks) or by the distance since each run's start
// (several, from the alignment).
class Across {
public:
    // Only the distance range is worked out here. The geometry is read later through the
    // reference, so its plot edges and ticks must be set before any x is asked for.
    Across(const std::vector<RunInPicture>& runs, const GraphGeometry& geometry)
        : runs_(runs), geometry_(geometry), byDistance_(runs.size() > 1) {
        if (!byDistance_) {
            return;
        }
        for (const RunInPicture& run : runs) {
            if (run.distances == nullptr) {
                throw std::logic_error("runs drawn over distance without their alignment");
            }
            // One range covers all runs, so equal distances of different runs share an x.
            for (const double distance : *run.distances) {
                low_ = std::min(low_, distance);
                high_ = std::max(high_, distance);
            }
        }
        high_ = std::max(high_, low_ + 1.0);
    }

    // The x of frame `i` of run `r`.
    double X(std::size_t r, std::size_t i) const {
        // Distances are looked up by frame index, so a run's list needs an entry for each frame of
        // its trace.
        return byDistance_ ? XOfMetres((*runs_[r].distances)[i]) : geometry_.XOfTick(runs_[r].trace[i].tick);
    }

    // The pixel column of frame `i` of run `r` among `columns`.
    std::int64_t Column(std::size_t r, std::size_t i, std::int64_t columns) const {
        if (byDistance_) {
            // With a range of -20 to 300 m and 800 columns, a frame at 60 m gives 80 * 800 / 320 =
            // column 200. The frame at 300 m gives 800, which the clamp brings back to the last
            // column, 799.
            const double column = std::floor(((*runs_[r].distances)[i] - low_) * static_cast<double>(columns) /
                                             (high_ - low_));
            return static_cast<std::int64_t>(std::clamp(column, 0.0, static_cast<double>(columns - 1)));
        }
        // Widened to 64 bits before subtracting, so that ticks far apart cannot overflow. The span
        // is a divisor below and must not be 0; BuildSpeedGraph sees to that by keeping `lastTick`
        // above `firstTick`.
        const std::int64_t span = static_cast<std::int64_t>(geometry_.lastTick) - geometry_.firstTick;
        return std::clamp<std::int64_t>(
            (static_cast<std::int64_t>(runs_[r].trace[i].tick) - geometry_.firstTick) * columns / span, 0,
            columns - 1);
    }

    // Whether run `r`'s frame of `tick` is on the plot, and its x.
    bool HasTick(std::size_t r, std::int32_t tick) const {
        // Over distance a tick has a place only through a frame of its own run; over time the
        // plot's tick range is enough.
        return byDistance_ ? AmongFrames(runs_[r].trace, tick)
                           : tick >= geometry_.firstTick && tick <= geometry_.lastTick;
    }
    double XOfTick(std::size_t r, std::int32_t tick) const {
        // The tick is turned into a frame index first, because the distances are stored by frame.
        // Ask HasTick beforehand, as this lookup does not report a tick outside the run.
        return byDistance_ ? XOfMetres((*runs_[r].distances)[IndexNearTick(runs_[r].trace, tick)])
                           : geometry_.XOfTick(tick);
    }

    // The vertical grid and its labels, then the axis's title.
    void AddGrid(Polyline& grid, std::vector<Item>& labels) const {
        const double plotBottom = geometry_.plotTop + geometry_.plotHeight;
        if (byDistance_) {
            AddVerticalGrid(grid, labels, low_, high_, geometry_.plotTop, plotBottom, geometry_.plotWidth,
                            [this](double metres) { return XOfMetres(metres); });
        } else {
            // Back from seconds to the picture through the tick scale.
            const double span =
                static_cast<double>(static_cast<std::int64_t>(geometry_.lastTick) - geometry_.firstTick);
            AddVerticalGrid(grid, labels, geometry_.SecondsOfTick(geometry_.firstTick),
                            geometry_.SecondsOfTick(geometry_.lastTick), geometry_.plotTop, plotBottom,
                            geometry_.plotWidth, [this, span](double seconds) {
                                // A second is 100 ticks. With a span of 2,000 ticks on a plot 800
                                // wide, 5 s is 500 ticks and lies 200 to the right of the start.
                                return geometry_.XOfTick(geometry_.startTick) +
                                       seconds * 100.0 * geometry_.plotWidth / span;
                            });
        }
    }
    const std::string& Title(const PictureTexts& texts) const {
        return byDistance_ ? texts.ownRouteAxis : texts.raceTimeAxis;
    }

private:
    double XOfMetres(double metres) const {
        return geometry_.plotLeft + (metres - low_) * geometry_.plotWidth / (high_ - low_);
    }

    // Both are references, so the runs and the geometry must outlive this object.
    const std::vector<RunInPicture>& runs_;
    const GraphGeometry& geometry_;
    bool byDistance_;
    // Starting from 0 and 1 keeps 0 m on the axis and the range at least 1 m wide, so the
    // divisions by `high_ - low_` have no zero divisor even when all frames stand still.
    double low_ = 0.0;   // metres at the left and right edges
    double high_ = 1.0;
};

// How many marks of each kind the graph would hold one by one (spikes before
// their thinning to one ring a pixel); above kMaxMarksOfAKind they merge.
struct MarkCounts {
    std::int64_t spikes = 0;
    std::int64_t distanceBreaks = 0;
    std::int64_t speedBreaks = 0;
};

// The fields are filled by position, so the order here must match that of MarkCounts.
MarkCounts CountMarks(const std::vector<RunInPicture>& runs) {
    return {CountFrames(runs, FrameKind::Spike), CountFrames(runs, FrameKind::DistanceBreak),
            CountFrames(runs, FrameKind::SpeedBreak)};
}

std::vector<LegendEntry> GraphLegend(const std::vector<RunInPicture>& runs, const MarkCounts& marks,
                                     const PictureTexts& texts) {
    std::vector<LegendEntry> entries;
    if (runs.size() == 1) {
        entries.push_back({texts.speedLine, true, kSpeedColour, 1.5, false, Role::Speed});
    } else {
        AddRunEntries(entries, runs);
    }
    // The three kinds of mark are listed even when their count is 0; only the checkpoint's entry
    // depends on the runs.
    entries.push_back(
        {MarkLegendLabel(texts.spike, texts.spikesMerged, marks.spikes), false, {}, 0.0, false, Role::Spike});
    entries.push_back({MarkLegendLabel(texts.distanceBreak, texts.distanceBreaksMerged, marks.distanceBreaks), false,
                       {}, 0.0, false, Role::DistanceBreak});
    entries.push_back({MarkLegendLabel(texts.speedBreak, texts.speedBreaksMerged, marks.speedBreaks), false, {}, 0.0,
                       false, Role::SpeedBreak});
    entries.push_back({texts.start, true, kStartColour, 1.5, false, Role::Start});
    if (AnyCheckpoint(runs)) {
        entries.push_back({texts.checkpoint, true, kCheckpointColour, 1.5, true, Role::Checkpoint});
    }
    entries.push_back({texts.finish, true, kFinishColour, 1.5, false, Role::Finish});
    return entries;
}

}  // namespace

SpeedGraph BuildSpeedGraph(const DrawnRuns& drawn, int width, int height) {
    const std::vector<RunInPicture> runs = RunsInPicture(drawn);
    const PictureTexts& texts = TextsOf(drawn);
    const bool several = runs.size() > 1;
    SpeedGraph graph;
    Picture& picture = graph.picture;
    picture = BlankPicture(width, height);
    Text title = MakeText(Role::Title, {12.0, 22.0}, RunsTitle(several ? texts.speedOverDistance : texts.speed, runs, texts),
                          kTitleSize, TextAnchor::Start, kTextColour, true);
    // The first run may have no frames while a later one has some, so the tick range comes from
    // this run and not simply from `runs.front()`.
    const RunInPicture* ticks = FirstWithFrames(runs);
    if (ticks == nullptr) {
        // The title is moved away here or at the end of the function, never both, since this
        // branch returns. `hasFrames` stays false and the geometry keeps its defaults.
        AddMessage(picture, std::move(title), texts.noFrames);
        return graph;
    }
    graph.hasFrames = true;

    // The legend goes under the title unless it would leave the plot too little room.
    const double plotBottom = picture.height - 38.0;
    // The legend is collected in a picture of its own, so that its place can be settled now and
    // its items still be painted last.
    Picture legend;
    const MarkCounts marks = CountMarks(runs);
    const double legendBottom = PlaceLegend(legend, picture, GraphLegend(runs, marks, texts), plotBottom, 22.0);

    GraphGeometry& geometry = graph.geometry;
    geometry.plotLeft = 54.0;
    geometry.plotTop = legendBottom + 22.0;
    geometry.plotWidth = picture.width - 14.0 - geometry.plotLeft;
    geometry.plotHeight = plotBottom - geometry.plotTop;
    geometry.firstTick = ticks->trace.front().tick;
    // A trace with a single frame at tick 500 gets the range 500 to 501, which keeps the tick span
    // from being 0. The cast is there because std::max needs both arguments of one type.
    geometry.lastTick = std::max(ticks->trace.back().tick, static_cast<std::int32_t>(ticks->trace.front().tick + 1));
    geometry.startTick = runs.front().summary.StartTick;
    geometry.topSpeed = SpeedScaleTop(runs);
    // Built only now because it reads `geometry` by reference; the fields set above are the ones
    // it uses.
    const Across across(runs, geometry);

    const Rectangle plot = PlotArea(geometry.plotLeft, geometry.plotTop, geometry.plotWidth, geometry.plotHeight);
    picture.items.emplace_back(plot);
    // Labels are held back from the picture until the lines and marks are in it, so that these do
    // not paint over the words.
    std::vector<Item> labels;
    Polyline grid;
    grid.meaning.role = Role::Grid;
    AddSpeedGrid(grid, labels, geometry);
    across.AddGrid(grid, labels);
    picture.items.emplace_back(std::move(grid));
    labels.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft + geometry.plotWidth / 2.0, plotBottom + 31.0},
                                 across.Title(texts), kLabelSize, TextAnchor::Middle));
    labels.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft - 5.0, geometry.plotTop - 8.0}, texts.kmPerHour,
                                 kLabelSize, TextAnchor::End));

    // Start, checkpoint and finish of each run where its frames reach them;
    // the first run's words along the bottom, the second's along the top, in
    // the run's colour when there are two.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const RunInPicture& run = runs[r];
        const auto addLine = [&](Role role, std::int32_t tick, Colour colour, const std::string& word, double rowOffset,
                                 bool before) {
            if (!across.HasTick(r, tick)) {
                return;
            }
            const double x = across.XOfTick(r, tick);
            picture.items.emplace_back(VerticalMark(role, tick, run.number, x, colour, geometry));
            // The first run's words stand just above the bottom edge and move up by `rowOffset`.
            // The others start 36 below the top and move down, which leaves them under the rows of
            // distance breaks at 6 and 17. The checkpoint's offset of 14 keeps its word out of the
            // row shared by start and finish.
            const double y = r == 0 ? plotBottom - 5.0 - rowOffset : geometry.plotTop + 36.0 + rowOffset;
            AddMarkLabel(labels, word, x, y, before, several ? run.colour : colour, run.number);
        };
        addLine(Role::Start, run.summary.StartTick, kStartColour, texts.start, 0.0, false);
        if (run.summary.CheckpointTick != 0) {
            addLine(Role::Checkpoint, run.summary.CheckpointTick, kCheckpointColour, texts.checkpoint, 14.0, false);
        }
        addLine(Role::Finish, run.summary.FinishTick, kFinishColour, texts.finish, 0.0, true);
    }

    // The speed lines, each thinned to two points a pixel column. One run's
    // line is there even without a point; of two, a run without one draws none.
    const std::int64_t columns = std::max<std::int64_t>(1, static_cast<std::int64_t>(geometry.plotWidth));
    for (std::size_t r = 0; r < runs.size(); ++r) {
        ColumnThinnedLine thinned(runs[r].colour);
        std::int32_t previousTick = 0;
        for (std::size_t i = 0; i < runs[r].trace.size(); ++i) {
            const TraceFrame& frame = runs[r].trace[i];
            if (!OnSpeedLine(frame.kind)) {
                continue;
            }
            // The last argument tells whether this frame follows directly on the previous one of
            // the line. Since `previousTick` moves on only for frames on the line, a frame left
            // out counts as a gap too: with ticks 10 and 12 on the line and a spike at 11, the
            // difference is 2 and the flag is false.
            thinned.Add(across.Column(r, i, columns), frame.speed, {across.X(r, i), geometry.YOfSpeed(frame.speed)},
                        static_cast<std::int64_t>(frame.tick) - previousTick <= 1);
            previousTick = frame.tick;
        }
        Polyline line;
        line.meaning = Semantics {Role::Speed, false, 0, runs[r].number};
        line.width = 1.5;
        line.parts = thinned.Finish();
        if (!line.parts.empty() || !several) {
            picture.items.emplace_back(std::move(line));
        }
    }

    // Spikes (one ring a pixel is enough) and every break, each run's breaks
    // of distance in its own row at the top. Beyond kMaxMarksOfAKind of a
    // kind they merge: spikes a pixel, breaks a pixel column.
    MarkMerger spikes(MergesMarks(marks.spikes), MergeCell::Pixel);
    MarkMerger speedBreaks(MergesMarks(marks.speedBreaks), MergeCell::Column);
    MarkMerger distanceBreaks(MergesMarks(marks.distanceBreaks), MergeCell::Column);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // No pixel of the plot has x -1, as the plot starts at 54, so the first spike of each run
        // is kept. Resetting per run also keeps a spike of the second run that falls in the pixel
        // of the first run's last one.
        double lastSpikeX = -1.0;
        double lastSpikeY = -1.0;
        const double breakRow = geometry.plotTop + 6.0 + 11.0 * static_cast<double>(r);
        for (std::size_t i = 0; i < runs[r].trace.size(); ++i) {
            const TraceFrame& frame = runs[r].trace[i];
            const double x = across.X(r, i);
            switch (frame.kind) {
            case FrameKind::Spike: {
                const double y = geometry.YOfSpeed(frame.speed);
                // Spikes at (100.2, 50.7) and (100.9, 50.1) share pixel (100, 50), so the second
                // is dropped. Only the last ring kept is compared, so a return to an earlier pixel
                // is drawn again. When merging, nothing is dropped here, so that the merger
                // receives each spike.
                if (std::floor(x) != lastSpikeX || std::floor(y) != lastSpikeY || spikes.Merges()) {
                    spikes.Add(RunMark(Role::Spike, {x, y}, frame.tick, runs[r], several));
                    lastSpikeX = std::floor(x);
                    lastSpikeY = std::floor(y);
                }
                break;
            }
            case FrameKind::SpeedBreak:
                speedBreaks.Add(
                    RunMark(Role::SpeedBreak, {x, geometry.YOfSpeed(frame.speed)}, frame.tick, runs[r], several));
                break;
            case FrameKind::DistanceBreak:
                // The y is the run's row and not the frame's speed, which plays no part in this
                // mark.
                distanceBreaks.Add(RunMark(Role::DistanceBreak, {x, breakRow}, frame.tick, runs[r], several));
                break;
            default:
                break;
            }
        }
    }
    // The mergers hold the marks until here, so nothing of them is in the picture before these
    // calls. Their order puts distance breaks over speed breaks, and both over spikes.
    spikes.MoveTo(picture.items);
    speedBreaks.MoveTo(picture.items);
    distanceBreaks.MoveTo(picture.items);

    // Drawn again over the plot's edge, which lines and marks may have covered.
    picture.items.emplace_back(PlotOutline(plot));
    // Must come after the marks are in the picture and before the labels are added to it, as it
    // works on both.
    PlaceMarkLabels(labels, picture, geometry.plotTop, plotBottom);
    Append(picture, labels);
    picture.items.emplace_back(std::move(title));
    Append(picture, legend.items);
    return graph;
}

SpeedGraph BuildSpeedGraph(const RaceSummary& summary, const RaceTrace& trace, int width, int height,
                           const PictureTexts* texts) {
    // No alignment is needed, because a single run is drawn over time. The summary and the trace
    // are passed as pointers and are used only during the call.
    return BuildSpeedGraph(DrawnRuns {{{&summary, &trace, std::string()}}, nullptr, texts}, width, height);
}

}  // namespace kolvari::pictures
