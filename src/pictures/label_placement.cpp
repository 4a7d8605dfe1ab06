/*
 * Moves mark labels off the other texts, lines, symbols and frame edges of a picture by trying a
 * fixed sequence of places for each. PlaceMarkLabels first collects the obstacles from the
 * picture, then takes the labels one by one, building candidates with OnSide and testing their
 * TextBox with Overlaps and Crosses. Each label is written back before the next is tried, so the
 * list order decides which label gets a contested place. The collected lines are pointers into the
 * picture's items, which must stay unchanged during the call.
 */
#include "pictures/label_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "pictures/picture_style.h"

namespace kolvari::pictures {
namespace {

// A mark label stands this far from its line (see AddMarkLabel).
constexpr double kBesideLine = 4.0;

// Polylines of any other role are no obstacle, so a label may lie across them.
bool IsObstacleLine(Role role) {
    switch (role) {
    case Role::Speed:
    case Role::TimeDelta:
    case Role::Start:
    case Role::Checkpoint:
    case Role::Finish:
        return true;
    default:
        return false;
    }
}

// The x of the line a mark label stands beside.
double LineX(const Text& label) {
    // The anchor tells the side: a label with its end at x = 96 belongs to a line at 100, and so
    // does one that starts at 104.
    return label.anchor == TextAnchor::End ? label.position.x + kBesideLine : label.position.x - kBesideLine;
}

// Moves the label to the given side of its line and leaves its height alone. Anchor and x change
// together, so LineX still finds the same line afterwards.
Text OnSide(Text label, bool before) {
    const double line = LineX(label);
    label.anchor = before ? TextAnchor::End : TextAnchor::Start;
    label.position.x = before ? line - kBesideLine : line + kBesideLine;
    return label;
}

}  // namespace

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool LabelBox::Overlaps(const LabelBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

bool LabelBox::Crosses(Point a, Point b) const {
    // Liang-Barsky: the part of the segment inside the box's slabs.
    double enter = 0.0;
    // The segment is a + t * (b - a), and enter ... leave is the range of t not yet ruled out, at
    // first the whole segment.
    double leave = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // One entry per side, in the order left, right, top, bottom: q is how far `a` lies inside that
    // side, p how fast the segment moves outwards through it. For a box from 0 to 10 on both axes
    // and a segment from (-10, 5) to (10, 5), the left side gives t = -10 / -20 = 0.5 and the
    // right side 20 / 20 = 1, so the part from 0.5 to 1 is inside.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the division below would be by zero, and the segment is either
        // outside for its whole length or not limited by this side.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        // Equal values pass, so a segment that only touches the box counts as crossing it.
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

LabelBox TextBox(const Text& text) {
    const double width = EstimatedTextWidth(text.utf8, text.size);
    double left = text.position.x;
    if (text.anchor == TextAnchor::Middle) {
        left -= width / 2.0;
    } else if (text.anchor == TextAnchor::End) {
        left -= width;
    }
    // The position is on the baseline and y grows downwards: size 10 at y = 100 gives a box from
    // 91 to 103.5.
    return {left - 1.0, text.position.y - 0.8 * text.size - 1.0, left + width + 1.0,
            text.position.y + 0.25 * text.size + 1.0};
}

void PlaceMarkLabels(std::vector<Item>& labels, const Picture& picture, double plotTop, double plotBottom) {
    std::vector<const Polyline*> lines;
    // The marks (breaks, spikes) by the room each takes, and the edges of
    // every outlined rectangle (the plot's frame) as lines of their own.
    std::vector<LabelBox> marks;
    std::vector<Polyline> frames;
    for (const Item& item : picture.items) {
        if (const auto* line = std::get_if<Polyline>(&item); line != nullptr && IsObstacleLine(line->meaning.role)) {
            lines.push_back(line);
        } else if (const auto* mark = std::get_if<Marker>(&item); mark != nullptr) {
            // Half of the outline's width lies outside the symbol's edge, so it adds to the room
            // taken.
            const double half = mark->size / 2.0 + mark->outlineWidth / 2.0;
            marks.push_back({mark->centre.x - half, mark->centre.y - half, mark->centre.x + half,
                             mark->centre.y + half});
        } else if (const auto* frame = std::get_if<Rectangle>(&item); frame != nullptr && frame->outlined) {
            const double right = frame->left + frame->width;
            const double bottom = frame->top + frame->height;
            Polyline edges;
            // The first corner is repeated to close the loop, giving four edges. The frame is kept
            // as edges because, as a box, it would overlap every label inside the plot.
            edges.parts.push_back({frame->outline,
                                   {{frame->left, frame->top}, {right, frame->top}, {right, bottom},
                                    {frame->left, bottom}, {frame->left, frame->top}}});
            frames.push_back(std::move(edges));
        }
    }
    const auto crossesMark = [&](const LabelBox& box) {
        for (const LabelBox& mark : marks) {
            if (mark.Overlaps(box)) {
                return true;
            }
        }
        for (const Polyline& frame : frames) {
            const std::vector<Point>& corners = frame.parts.front().points;
            for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
                if (box.Crosses(corners[i], corners[i + 1])) {
                    return true;
                }
            }
        }
        return false;
    };
    const auto crossesLine = [&](const LabelBox& box) {
        for (const Polyline* line : lines) {
            for (const PolylinePart& part : line->parts) {
                for (std::size_t i = 0; i + 1 < part.points.size(); ++i) {
                    if (box.Crosses(part.points[i], part.points[i + 1])) {
                        return true;
                    }
                }
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* label = std::get_if<Text>(&labels[i]);
        // Other texts are not moved, but crossesLabel still counts them as obstacles.
        if (label == nullptr || label->meaning.role != Role::MarkLabel) {
            continue;
        }
        // Reads the current positions: labels already handled count where they were put, later
        // ones where they still stand.
        const auto crossesLabel = [&](const LabelBox& box) {
            for (std::size_t j = 0; j < labels.size(); ++j) {
                const auto* other = std::get_if<Text>(&labels[j]);
                if (j != i && other != nullptr && TextBox(*other).Overlaps(box)) {
                    return true;
                }
            }
            return false;
        };
        // Rows of the label's height, nearest first, inside the plot.
        const double row = label->size + 3.0;
        const bool before = label->anchor == TextAnchor::End;
        std::optional<Text> clearOfLabels;
        std::optional<Text> clearOfLines;   // but on a mark or the frame
        std::optional<Text> clear;
        // Nearest first: where it stands, the other side of its line at the
        // same height, then a row further down or up on either side.
        const Text sides[2] = {OnSide(*label, before), OnSide(*label, !before)};
        for (int step = 0; step < 64 && !clear; ++step) {
            // The integer division gives 0, 1, 1, 2, 2 rows with alternating sign. For size 11 a
            // row is 14, so the offsets are 0, -14, 14, -28, 28: up is tried before down.
            const double offset = (step % 2 == 0 ? 1.0 : -1.0) * row * static_cast<double>((step + 1) / 2);
            // The distance never shrinks from step to step, so the later rows would be too far as
            // well.
            if (std::abs(offset) > plotBottom - plotTop) {
                break;
            }
            for (const Text& side : sides) {
                Text candidate = side;
                candidate.position.y += offset;
                const LabelBox box = TextBox(candidate);
                // The height is bounded by the plot but the width by the whole picture, so a label
                // may stand beside the plot. These tests come first because even the weakest
                // fallback has to pass them.
                if (box.top < plotTop || box.bottom > plotBottom || box.left < 0.0 || box.right > picture.width ||
                    crossesLabel(box)) {
                    continue;
                }
                // Only the first hit is kept, which is the nearest because of the order of the
                // steps.
                if (!clearOfLabels) {
                    clearOfLabels = candidate;
                }
                if (crossesLine(box)) {
                    continue;
                }
                if (!clearOfLines) {
                    clearOfLines = candidate;
                }
                if (!crossesMark(box)) {
                    // The break leaves the two sides, and the loop over the steps then ends
                    // because `clear` is set.
                    clear = candidate;
                    break;
                }
            }
        }
        if (clear) {
            *label = *clear;
        } else if (clearOfLines) {
            *label = *clearOfLines;
        } else if (clearOfLabels) {
            *label = *clearOfLabels;
        }
    }
}

}  // namespace kolvari::pictures
