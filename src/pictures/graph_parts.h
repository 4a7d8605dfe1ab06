#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/race_trace.h"
#include "pictures/drawn_runs.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_model.h"

namespace kolvari::pictures {

// What the graphs share: the speed graph (over time or over distance) and the
// time-delta graph.

// Whether a frame's speed is on the speed line: the ordinary steps and the
// slow step of a speed break.
bool OnSpeedLine(FrameKind kind);

// The top of the speed scale for a fastest step of `fastest` km/h: a round
// value a little above it, at least 10 km/h. The graph and the map's colour
// key use the same.
double SpeedScaleTop(double fastest);

// The speed scale's top for the runs: that of the fastest frame on any of
// their speed lines.
double SpeedScaleTop(const std::vector<RunInPicture>& runs);

// A line thinned to at most two points a pixel column: the least and the
// greatest value of each column, in the order they came. Samples come in
// order of their columns (never a smaller column than the one before).
class ColumnThinnedLine {
public:
    explicit ColumnThinnedLine(Colour colour) : colour_(colour) {}

    // A sample in pixel column `column` whose `value` is compared, drawn at
    // `point`. `adjoining`: no sample was left out between it and the one
    // before; the line breaks only where samples were left out and a whole
    // column stays empty.
    void Add(std::int64_t column, double value, Point point, bool adjoining);

    // The pieces of the line; a lone point is drawn as a dot.
    std::vector<PolylinePart> Finish();

private:
    void Flush();
    void EndPart();

    Colour colour_;
    std::vector<PolylinePart> parts_;
    std::vector<Point> part_;
    std::int64_t column_ = -1;
    std::uint64_t count_ = 0;   // samples so far: their order within a column
    std::uint64_t minOrder_ = 0;
    double minValue_ = 0.0;
    Point minPoint_;
    std::uint64_t maxOrder_ = 0;
    double maxValue_ = 0.0;
    Point maxPoint_;
};

// The horizontal grid lines of the speed scale (into `grid`) and their labels.
void AddSpeedGrid(Polyline& grid, std::vector<Item>& labels, const GraphGeometry& geometry);

// The vertical grid lines (into `grid`) and their labels under the plot:
// round values from `low` to `high`, placed at `x(value)`, about one per 90
// pixels of `plotWidth`.
void AddVerticalGrid(Polyline& grid, std::vector<Item>& labels, double low, double high, double plotTop,
                     double plotBottom, double plotWidth, const std::function<double(double)>& x);

// A vertical line across the plot at `x` marking a start, checkpoint (dashed)
// or finish at `tick`, of run `run`.
Polyline VerticalMark(Role role, std::int32_t tick, int run, double x, Colour colour, const GraphGeometry& geometry);

// The word beside such a line, before or after it, with its baseline at `y`.
void AddMarkLabel(std::vector<Item>& labels, const std::string& word, double x, double y, bool before,
                  Colour colour, int run = 1);

}  // namespace kolvari::pictures
