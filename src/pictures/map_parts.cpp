/*
 * Builds the parts of the route map: the scale, the plot's frame, the route and the scale bar.
 * FitToPlot must run first, since the route and the bar both depend on the scale it stores in the
 * geometry. RouteLine takes frames one at a time in order, collects points in an open piece, and
 * closes that piece at a break, a colour change or, on long routes, a step already drawn. Finish
 * closes the last piece and moves the line out, so it is called once, at the end.
 */
#include "pictures/map_parts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "pictures/nice_scale.h"
#include "pictures/number_text.h"
#include "pictures/picture_style.h"
#include "pictures/speed_bands.h"
#include "text/filled_text.h"

namespace kolvari::pictures {

void FitToPlot(MapGeometry& geometry, const Extent& across, const Extent& up) {
    constexpr double kPadding = 12.0;
    // Extents under a metre count as one metre, so a run that stands still does not divide by
    // zero. With a plot of 824 by 424 and extents of 1600 by 400 m, the width allows 0.5 and the
    // height 1, so 0.5 is used for both.
    geometry.pixelsPerMetre = std::min((geometry.plotWidth - 2.0 * kPadding) / std::max(across.Span(), 1.0),
                                       (geometry.plotHeight - 2.0 * kPadding) / std::max(up.Span(), 1.0));
    // Halving before adding keeps the sum of two huge coordinates from overflowing. Both extents
    // must hold a value, as the middle of an empty one is no number.
    geometry.centreAcross = across.low / 2.0 + across.high / 2.0;
    geometry.centreUp = up.low / 2.0 + up.high / 2.0;
}

Rectangle MapPlot(const MapGeometry& geometry) {
    Rectangle plot = PlotArea(geometry.plotLeft, geometry.plotTop, geometry.plotWidth, geometry.plotHeight);
    plot.outlined = true;
    plot.outline = kAxisColour;
    return plot;
}
namespace {

const char* AxisName(MapPlane plane, bool up) {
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

// Rounds down rather than towards zero, so -0.5 and 0.5 are different pixels.
bool SamePixel(Point a, Point b) { return std::floor(a.x) == std::floor(b.x) && std::floor(a.y) == std::floor(b.y); }

}  // namespace

std::string PlaneAxesText(MapPlane plane, const std::string& text) {
    return FilledText(text, {AxisName(plane, false), AxisName(plane, true)});
}

// colour_ stays empty here, which is what makes Add and EndPiece use speed bands. The geometry is
// held by reference and must outlive the route line.
RouteLine::RouteLine(const MapGeometry& geometry, double topSpeed) : geometry_(geometry), topSpeed_(topSpeed) {
    line_.meaning.role = Role::Route;
    line_.width = 2.0;
}

RouteLine::RouteLine(const MapGeometry& geometry, Colour colour) : geometry_(geometry), colour_(colour) {
    line_.meaning.role = Role::Route;
    line_.width = 2.0;
}

void RouteLine::Add(const TraceFrame& frame) {
    if (!IsMapped(frame.position)) {
        EndPiece();
        hasPrevious_ = false;
        return;
    }
    const Point point = geometry_.ToPicture(frame.position);
    // EndPiece has to come before previous_ changes, because it may still append the old position
    // to the piece.
    if (!hasPrevious_ || frame.kind == FrameKind::DistanceBreak || frame.kind == FrameKind::NoStep) {
        // The jump of a break is not part of the route: a new piece starts here.
        EndPiece();
        previous_ = point;
        hasPrevious_ = true;
        return;
    }
    // One constant band in a single-colour route means no piece is ever cut for its speed.
    const int band = colour_ ? 0 : SpeedBand(frame.speed, topSpeed_);
    if (inPiece_ && (band == band_ || long_)) {
        if (SamePixel(point, lastKept_)) {
            previous_ = point;
            // Remembered so that a piece ending here still reaches the exact position and not just
            // the last point kept.
            previousDropped_ = true;
            return;
        }
    }
    if (long_ && !inPiece_ && SamePixel(point, previous_)) {
        // After a step drawn already, the line goes on from the first
        // position of this pixel once it leaves the pixel.
        return;
    }
    // The step tested is the one that would be drawn: from the last kept point when the piece goes
    // on, from the previous position when a new one starts. The call also records the step, so it
    // must run once for each step and only on long routes.
    if (long_ && DrawnBefore(inPiece_ && band == band_ ? lastKept_ : previous_, point, band)) {
        EndPiece();
        previous_ = point;
        return;
    }
    if (inPiece_ && band == band_) {
        piece_.push_back(point);
    } else {
        // A new colour starts where the last piece ends.
        EndPiece();
        // Starting at the previous position leaves no gap between the two colours.
        piece_ = {previous_, point};
        band_ = band;
        inPiece_ = true;
    }
    lastKept_ = point;
    previous_ = point;
    previousDropped_ = false;
}

Polyline RouteLine::Finish() {
    EndPiece();
    return std::move(line_);
}

bool RouteLine::DrawnBefore(Point from, Point to, int band) {
    // Bounded: past this many steps the memory is cleared and steps drawn
    // long ago may be drawn again.
    constexpr std::size_t kMaxSteps = std::size_t {1} << 18;
    // A coordinate that is no number (a hostile file's infinities) lands at 0.
    const auto pixel = [](double coordinate) {
        return static_cast<std::uint64_t>(coordinate > 0.0 ? std::min(std::floor(coordinate), 32767.0) : 0.0);
    };
    // 15 bits for each coordinate make 30 for a pixel; two pixels and 4 bits of band fill the
    // 64-bit key exactly.
    std::uint64_t a = pixel(from.x) << 15 | pixel(from.y);
    std::uint64_t b = pixel(to.x) << 15 | pixel(to.y);
    // Ordering the ends gives a step and its reverse the same key, so riding back over it draws
    // nothing new.
    if (a > b) {
        std::swap(a, b);
    }
    if (drawnSteps_.size() >= kMaxSteps) {
        drawnSteps_.clear();
    }
    return !drawnSteps_.insert(a << 34 | b << 4 | static_cast<std::uint64_t>(band & 0xF)).second;
}

void RouteLine::EndPiece() {
    if (!inPiece_) {
        return;
    }
    if (previousDropped_) {
        piece_.push_back(previous_);  // the piece reaches the last position
    }
    line_.parts.push_back({colour_ ? *colour_ : BandColour(band_), std::move(piece_)});
    // A vector that was moved from has no guaranteed content, so it is emptied before the next
    // piece.
    piece_.clear();
    inPiece_ = false;
    previousDropped_ = false;
}

void AddScaleBar(Picture& picture, const MapGeometry& geometry, double y, const std::string& metresText) {
    // At most a quarter of the plot's width: 800 pixels at 0.5 pixels per metre allow 400 m, which
    // becomes 200 m, a bar of 100 pixels.
    const RoundValue metres = RoundAtMost(geometry.plotWidth / 4.0 / geometry.pixelsPerMetre);
    const double length = metres.value * geometry.pixelsPerMetre;
    const double left = geometry.plotLeft + 4.0;
    Polyline bar;
    bar.meaning.role = Role::ScaleBar;
    bar.width = 2.0;
    bar.parts.push_back({kTextColour, {{left, y - 4.0}, {left, y}, {left + length, y}, {left + length, y - 4.0}}});
    picture.items.emplace_back(std::move(bar));
    // Written from its digit and exponent: the double of 10^38 reads 99999...
    const std::string label = FilledText(metresText, {RoundValueText(metres.digit, metres.exponent)});
    picture.items.emplace_back(
        MakeText(Role::ScaleBar, {left + length + 6.0, y + 4.0}, label, kLabelSize, TextAnchor::Start));
}

}  // namespace kolvari::pictures
