/*
 * Supplies the parts graphs are put together from: the top of the speed scale, a line thinned by
 * columns, grids with their labels, and vertical marks. ColumnThinnedLine takes points through Add
 * in drawing order and hands over its parts at Finish; between them it holds one column's lowest
 * and highest point. The grid functions append to a polyline and a label list that the caller
 * owns.
 */
#include "pictures/graph_parts.h"

#include <algorithm>
#include <utility>

#include "pictures/nice_scale.h"
#include "pictures/number_text.h"
#include "pictures/picture_style.h"

namespace kolvari::pictures {

bool OnSpeedLine(FrameKind kind) { return kind == FrameKind::Step || kind == FrameKind::SpeedBreak; }

double SpeedScaleTop(double fastest) {
    // A little room above the fastest step, so the line does not run along the edge.
    return NiceCeiling(std::max(10.0, 1.04 * fastest), 5);
}

double SpeedScaleTop(const std::vector<RunInPicture>& runs) {
    // Stays 0 when no frame is on the speed line, which leaves the scale to the floor of 10.
    // Frames of other kinds cannot stretch it.
    float fastest = 0.0f;
    for (const RunInPicture& run : runs) {
        for (const TraceFrame& frame : run.trace) {
            if (OnSpeedLine(frame.kind) && frame.speed > fastest) {
                fastest = frame.speed;
            }
        }
    }
    return SpeedScaleTop(fastest);
}

// Values 5, 9, 2, 7 in one column keep 9 and 2, drawn in that order because 9 came first. Peaks
// and dips thus survive however many points share a column.
void ColumnThinnedLine::Add(std::int64_t column, double value, Point point, bool adjoining) {
    const std::uint64_t order = count_++;
    if (column == column_) {
        if (value < minValue_) {
            minValue_ = value;
            minOrder_ = order;
            minPoint_ = point;
        }
        if (value > maxValue_) {
            maxValue_ = value;
            maxOrder_ = order;
            maxPoint_ = point;
        }
        return;
    }
    // Worked out before column_ is overwritten. Going from column 4 to 5 never breaks the line;
    // going from 4 to 7 does, unless the caller says the points adjoin.
    const bool gap = column_ >= 0 && !adjoining && column > column_ + 1;
    // The held column must be written before EndPart, or its points would land in the part after
    // the gap.
    Flush();
    if (gap) {
        EndPart();
    }
    column_ = column;
    minOrder_ = maxOrder_ = order;
    minValue_ = maxValue_ = value;
    minPoint_ = maxPoint_ = point;
}

std::vector<PolylinePart> ColumnThinnedLine::Finish() {
    Flush();
    // Marks that no column is held, so another Flush would not write the last one again.
    column_ = -1;
    EndPart();
    return std::move(parts_);
}

void ColumnThinnedLine::Flush() {
    if (column_ < 0) {
        return;
    }
    // The orders are equal when the column had one point or only equal values; one point is then
    // enough.
    if (minOrder_ == maxOrder_) {
        part_.push_back(minPoint_);
    } else if (minOrder_ < maxOrder_) {
        part_.push_back(minPoint_);
        part_.push_back(maxPoint_);
    } else {
        part_.push_back(maxPoint_);
        part_.push_back(minPoint_);
    }
}

void ColumnThinnedLine::EndPart() {
    if (part_.size() == 1) {
        part_.push_back(part_.front());  // a lone point still shows as a dot
    }
    if (!part_.empty()) {
        parts_.push_back({colour_, std::move(part_)});
    }
    // After the move the vector's content is unspecified, so it is cleared before the next part
    // uses it.
    part_.clear();
}

void AddSpeedGrid(Polyline& grid, std::vector<Item>& labels, const GraphGeometry& geometry) {
    const double right = geometry.plotLeft + geometry.plotWidth;
    // Asks for about one line per 40 units of height, within 2 to 8: a height of 200 asks for 5.
    const int speedCount = std::clamp(static_cast<int>(geometry.plotHeight / 40.0), 2, 8);
    const AxisTicks speeds = NiceTicks(0.0, geometry.topSpeed, speedCount);
    for (int i = 0; i < speeds.count; ++i) {
        const double y = geometry.YOfSpeed(speeds.Value(i));
        grid.parts.push_back({kGridColour, {{geometry.plotLeft, y}, {right, y}}});
        // Anchored at its end, so labels of different lengths line up beside the plot's left edge.
        labels.emplace_back(MakeText(Role::AxisLabel, {geometry.plotLeft - 5.0, y + 4.0},
                                     NumberLabel(speeds.Value(i), speeds.decimals), kLabelSize, TextAnchor::End));
    }
}

void AddVerticalGrid(Polyline& grid, std::vector<Item>& labels, double low, double high, double plotTop,
                     double plotBottom, double plotWidth, const std::function<double(double)>& x) {
    // Wider spacing than the speed grid, as the labels stand side by side: a width of 450 asks for
    // 5.
    const int count = std::clamp(static_cast<int>(plotWidth / 90.0), 2, 12);
    const AxisTicks ticks = NiceTicks(low, high, count);
    for (int i = 0; i < ticks.count; ++i) {
        // The caller's function places each value, so the same grid serves any horizontal
        // quantity.
        const double at = x(ticks.Value(i));
        grid.parts.push_back({kGridColour, {{at, plotTop}, {at, plotBottom}}});
        labels.emplace_back(MakeText(Role::AxisLabel, {at, plotBottom + 15.0},
                                     NumberLabel(ticks.Value(i), ticks.decimals), kLabelSize, TextAnchor::Middle));
    }
}

Polyline VerticalMark(Role role, std::int32_t tick, int run, double x, Colour colour, const GraphGeometry& geometry) {
    Polyline mark;
    mark.meaning = Semantics {role, true, tick, run};
    mark.width = 1.5;
    // Only a checkpoint is dashed, which tells it from other marks of the same colour.
    mark.dashed = role == Role::Checkpoint;
    mark.parts.push_back({colour, {{x, geometry.plotTop}, {x, geometry.plotTop + geometry.plotHeight}}});
    return mark;
}

void AddMarkLabel(std::vector<Item>& labels, const std::string& word, double x, double y, bool before,
                  Colour colour, int run) {
    // The word ends 4 units left of x when `before` is set, and otherwise starts 4 units right of
    // it, so it does not touch a line drawn at x.
    Text label = MakeText(Role::MarkLabel, {before ? x - 4.0 : x + 4.0, y}, word, kLabelSize,
                          before ? TextAnchor::End : TextAnchor::Start, colour);
    label.meaning.run = run;
    labels.emplace_back(std::move(label));
}

}  // namespace kolvari::pictures
