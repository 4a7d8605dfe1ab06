#pragma once

#include <vector>

#include "pictures/picture_model.h"

namespace kolvari::pictures {

// A box in picture coordinates.
struct LabelBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool Overlaps(const LabelBox& other) const;
    // Whether the segment from `a` to `b` passes through the box.
    bool Crosses(Point a, Point b) const;
};

// The room `text` is likely to take (EstimatedTextWidth, the font's ascent
// above the baseline and its descent below), with a pixel of margin.
LabelBox TextBox(const Text& text);

// Moves every mark label (Role::MarkLabel) among `labels`, in list order,
// to the first place where its box overlaps no other text of `labels` and
// no line or mark of `picture` (the speed lines, the time delta, the marks'
// lines, the breaks' and spikes' symbols, the plot's frame): where it stands, then a row at a time above and below it inside
// plotTop ... plotBottom, then the same on the other side of its own line.
// Where no place is clear of every line and mark, the first clear of the
// lines and labels; where none is, the first clear of the other labels;
// where none is, it stays. A label that is clear where it stands does not
// move, so a picture without collisions is drawn as before.
void PlaceMarkLabels(std::vector<Item>& labels, const Picture& picture, double plotTop, double plotBottom);

}  // namespace kolvari::pictures
