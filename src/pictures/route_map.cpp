/*
 * Builds the route map: it picks a plane, fits the positions of the runs into one plot and draws
 * routes, breaks and places over it. The layout runs from the outside in: the legend's height
 * fixes the plot's top, the plot fixes the scale, and only then can positions be turned into
 * pixels. The number of runs decides the look: a single run is coloured by speed and gets a colour
 * key, several have a colour each and legend entries instead. Without a mapped position the result
 * is a titled message.
 */
#include "pictures/route_map.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pictures/graph_parts.h"
#include "pictures/map_parts.h"
#include "pictures/mark_merger.h"
#include "pictures/nice_scale.h"
#include "pictures/number_text.h"
#include "pictures/picture_style.h"
#include "pictures/speed_bands.h"
#include "text/filled_text.h"

namespace kolvari::pictures {
namespace {

// Stacks one swatch per speed band with the slowest at the bottom, then writes speed labels beside
// them. `topSpeed` must be the value the route was coloured with and above zero, as the label
// positions are divided by it.
void AddColourKey(Picture& picture, double left, double top, double bottom, double topSpeed,
                  const PictureTexts& texts) {
    picture.items.emplace_back(MakeText(Role::ColourKey, {left, top}, texts.kmPerHour, kLabelSize, TextAnchor::Start));
    const double keyTop = top + 8.0;
    // The bands share the height evenly but stay between 4 and 24 pixels each. keyBottom is
    // therefore computed from the bands rather than taken from `bottom`, which keeps the labels
    // level with the swatches.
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
        // With a key 240 pixels high and a topSpeed of 400, the label for 100 sits 60 pixels above
        // keyBottom.
        const double y = keyBottom - ticks.Value(i) * (keyBottom - keyTop) / topSpeed;
        picture.items.emplace_back(MakeText(Role::ColourKey, {left + 16.0, y + 4.0},
                                            NumberLabel(ticks.Value(i), ticks.decimals), kLabelSize,
                                            TextAnchor::Start));
    }
}

// The break counts cover the runs together, the same totals that decide in BuildRouteMap whether
// marks merge, so the wording here and the marks on the map follow the same numbers. The break
// entries are listed even when a count is 0.
std::vector<LegendEntry> MapLegend(const std::vector<RunInPicture>& runs, std::int64_t distanceBreaks,
                                   std::int64_t speedBreaks, const PictureTexts& texts) {
    std::vector<LegendEntry> entries;
    if (runs.size() > 1) {
        AddRunEntries(entries, runs);
    }
    entries.push_back({texts.start, false, {}, 0.0, false, Role::Start});
    if (AnyCheckpoint(runs)) {
        entries.push_back({texts.checkpoint, false, {}, 0.0, false, Role::Checkpoint});
    }
    entries.push_back({texts.finish, false, {}, 0.0, false, Role::Finish});
    entries.push_back({MarkLegendLabel(texts.distanceBreak, texts.distanceBreaksMerged, distanceBreaks), false, {},
                       0.0, false, Role::DistanceBreak});
    entries.push_back({MarkLegendLabel(texts.speedBreak, texts.speedBreaksMerged, speedBreaks), false, {}, 0.0, false,
                       Role::SpeedBreak});
    return entries;
}

}  // namespace

// Compares the spreads of the mapped positions along the three axes. Spreads of 300, 10 and 200
// for x, y and z drop y and give XZ.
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
    // A tie goes to the earlier test, so equal spreads give XY. After both tests fail, x is the
    // narrowest axis.
    if (sz <= sx && sz <= sy) {
        return MapPlane::XY;
    }
    if (sy <= sx) {
        return MapPlane::XZ;
    }
    return MapPlane::YZ;
}

RouteMap BuildRouteMap(const DrawnRuns& drawn, int width, int height, std::optional<MapPlane> plane) {
    const std::vector<RunInPicture> runs = RunsInPicture(drawn);
    const PictureTexts& texts = TextsOf(drawn);
    const bool several = runs.size() > 1;
    RouteMap map;
    Picture& picture = map.picture;
    picture = BlankPicture(width, height);
    MapGeometry& geometry = map.geometry;
    // Without a given plane the first run decides for the others too, since they share one plot.
    // The list of runs must not be empty here.
    geometry.plane = plane.value_or(WidestPlane(runs.front().trace));
    Text title = MakeText(Role::Title, {12.0, 22.0},
                          RunsTitle(FilledText(texts.route, {PlaneName(geometry.plane)}), runs, texts), kTitleSize,
                          TextAnchor::Start, kTextColour, true);

    // One scale for all: the extent of every position of every run.
    Extent across;
    Extent up;
    for (const RunInPicture& run : runs) {
        for (const TraceFrame& frame : run.trace) {
            if (IsMapped(frame.position)) {
                const auto [a, b] = PlaneCoordinates(geometry.plane, frame.position);
                across.Add(a);
                up.Add(b);
            }
        }
    }
    // The two extents are filled together, so testing one is enough. This return comes before
    // hasFrames is set and before the plot's place and scale are worked out, so a caller must
    // check hasFrames before using the geometry.
    if (across.Empty()) {
        AddMessage(picture, std::move(title), texts.noPositions);
        return map;
    }
    map.hasFrames = true;
    // The colour key's range is the speed graph's.
    const double topSpeed = SpeedScaleTop(runs);

    // The 36 pixels below the plot hold the scale bar and the axes' text, placed 18 and 22 pixels
    // under plotBottom.
    const double plotBottom = picture.height - 36.0;
    // Laid out apart from the picture because its height is needed now, while its items are added
    // last.
    Picture legend;
    const std::int64_t distanceBreaks = CountFrames(runs, FrameKind::DistanceBreak);
    const std::int64_t speedBreaks = CountFrames(runs, FrameKind::SpeedBreak);
    const double legendBottom =
        PlaceLegend(legend, picture, MapLegend(runs, distanceBreaks, speedBreaks, texts), plotBottom, 8.0);
    geometry.plotLeft = 12.0;
    geometry.plotTop = legendBottom + 8.0;
    // One run leaves room for the colour key at the right.
    geometry.plotWidth = picture.width - (several ? 12.0 : 74.0) - geometry.plotLeft;
    geometry.plotHeight = plotBottom - geometry.plotTop;
    // Needs the plot's rectangle set above, and must come before the first ToPicture or RouteLine,
    // which depend on the finished scale.
    FitToPlot(geometry, across, up);
    picture.items.emplace_back(MapPlot(geometry));

    // One run's route is there even without a piece; of two, a run without
    // one draws none.
    for (const RunInPicture& run : runs) {
        // Several runs are told apart by their colour; a lone run passes topSpeed instead, for
        // colours by speed.
        RouteLine route = several ? RouteLine(geometry, run.colour) : RouteLine(geometry, topSpeed);
        if (run.trace.size() > kLongRouteFrames) {
            // Thinning has to be switched on before the first frame is added.
            route.ThinAsLongRoute();
        }
        for (const TraceFrame& frame : run.trace) {
            route.Add(frame);
        }
        Polyline line = route.Finish();
        line.meaning.run = run.number;
        if (!line.parts.empty() || !several) {
            picture.items.emplace_back(std::move(line));
        }
    }
    // Every break where it happened; beyond kMaxMarksOfAKind of a kind, the
    // breaks of a run in one pixel (or square, see MarkMerger) merge.
    MarkMerger speedBreakMarks(MergesMarks(speedBreaks), MergeCell::Pixel);
    MarkMerger distanceBreakMarks(MergesMarks(distanceBreaks), MergeCell::Pixel);
    for (const RunInPicture& run : runs) {
        for (const TraceFrame& frame : run.trace) {
            if (frame.kind == FrameKind::SpeedBreak || frame.kind == FrameKind::DistanceBreak) {
                const bool speed = frame.kind == FrameKind::SpeedBreak;
                (speed ? speedBreakMarks : distanceBreakMarks)
                    .Add(RunMark(speed ? Role::SpeedBreak : Role::DistanceBreak, geometry.ToPicture(frame.position),
                                 frame.tick, run, several));
            }
        }
    }
    // Marks are added only after the routes are in the list, so no route covers them. Within a run
    // the distance breaks lie over the speed breaks, and a later run's marks over an earlier
    // one's.
    for (const RunInPicture& run : runs) {
        speedBreakMarks.MoveTo(picture.items, run.number);
        distanceBreakMarks.MoveTo(picture.items, run.number);
    }
    // Start, checkpoint and finish come after the breaks and so stay visible where both fall on
    // one spot.
    for (const RunInPicture& run : runs) {
        const auto addPlace = [&](Role role, std::int32_t tick) {
            const TraceFrame* frame = FrameAtTick(run.trace, tick);
            // A tick without a frame, or with an incomplete position, gets no mark; the rest of
            // the map is drawn as usual.
            if (frame != nullptr && IsMapped(frame->position)) {
                picture.items.emplace_back(RunMark(role, geometry.ToPicture(frame->position), tick, run, several));
            }
        };
        addPlace(Role::Start, run.summary.StartTick);
        // A CheckpointTick of 0 stands for no checkpoint and must not be looked up as a tick.
        if (run.summary.CheckpointTick != 0) {
            addPlace(Role::Checkpoint, run.summary.CheckpointTick);
        }
        addPlace(Role::Finish, run.summary.FinishTick);
    }

    AddScaleBar(picture, geometry, plotBottom + 18.0, texts.metres);
    picture.items.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft + geometry.plotWidth, plotBottom + 22.0},
                                        PlaneAxesText(geometry.plane, texts.mapAxes), kLabelSize, TextAnchor::End));
    if (!several) {
        // At a width of 960 the plot ends at 886 and the key starts at 904, inside the margin kept
        // free for one run.
        AddColourKey(picture, picture.width - 56.0, geometry.plotTop + 12.0, plotBottom, topSpeed, texts);
    }
    picture.items.emplace_back(std::move(title));
    Append(picture, legend.items);
    return map;
}

// Wraps the one run in a DrawnRuns that points to the caller's summary and trace, so one run and
// several share the same drawing code.
RouteMap BuildRouteMap(const RaceSummary& summary, const RaceTrace& trace, int width, int height,
                       std::optional<MapPlane> plane, const PictureTexts* texts) {
    return BuildRouteMap(DrawnRuns {{{&summary, &trace, std::string()}}, nullptr, texts}, width, height, plane);
}

}  // namespace kolvari::pictures
