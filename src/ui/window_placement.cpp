/*
 * Computes window frames by plain arithmetic on rectangles: a side is chosen first, then the frame
 * is fitted into the area.
 */
#include "ui/window_placement.h"

#include <algorithm>

namespace kolvari {

ScreenRect KeptInside(ScreenRect frame, const ScreenRect& area) {
    // The size is cut before the position, so that in a non-empty area a frame wider than the area
    // ends up at area.left.
    frame.width = std::clamp(frame.width, 0, std::max(area.width, 0));
    frame.height = std::clamp(frame.height, 0, std::max(area.height, 0));
    frame.left = std::clamp(frame.left, area.left, area.Right() - frame.width);
    frame.top = std::clamp(frame.top, area.top, area.Bottom() - frame.height);
    return frame;
}

ScreenRect PlaceBeside(const ScreenRect& owner, int width, int height, const ScreenRect& area) {
    ScreenRect frame {owner.left, owner.top, width, height};
    if (owner.Right() + kBesideGap + width <= area.Right()) {
        frame.left = owner.Right() + kBesideGap;
    } else if (owner.left - kBesideGap - width >= area.left) {
        frame.left = owner.left - kBesideGap - width;
    }
    return KeptInside(frame, area);
}

}  // namespace kolvari
