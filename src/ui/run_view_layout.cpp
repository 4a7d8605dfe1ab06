/*
 * Turns a client area's size into the rectangles of the controls and pictures by arithmetic alone,
 * keeping nothing between calls. Sizes given at 96 dots per inch are scaled once into a
 * RunViewMetrics, and the same metrics must serve both the placing and the least client size for
 * the two to agree. The top row is placed from the right edge inwards and the pictures from the
 * top down, the map taking the height left over. The split table's width is asked of the caller
 * once the map's height is known.
 */
#include "ui/run_view_layout.h"

#include <algorithm>

#include "pictures/picture_geometry.h"

namespace kolvari::run_view_layout {
namespace {

// The 48 is half the divisor: a width of 110 at 120 dots per inch is 137.5 pixels, and (13200 +
// 48) / 96 gives 138.
int Scaled(int pixelsAt96, int dotsPerInch) {
    // Rounded to the nearest pixel, as MulDiv does.
    return (pixelsAt96 * dotsPerInch + 48) / 96;
}

// The top of the pictures: two rows of controls above them.
int PicturesTop(const RunViewMetrics& m) { return m.margin + m.rowHeight + m.gap + m.rowHeight + m.margin; }

}  // namespace

RunViewMetrics MetricsAt(int dotsPerInch, const RunViewWidths& widthsAt96) {
    RunViewMetrics m;
    if (dotsPerInch <= 0) {
        dotsPerInch = 96;
    }
    // The defaults are the sizes at 96 and are scaled in place, so a size added to RunViewMetrics
    // stays unscaled until it is listed here.
    for (int* size : {&m.margin, &m.rowHeight, &m.readoutHeight, &m.gap, &m.leastFileLabelWidth,
                      &m.leastSplitTableWidth}) {
        *size = Scaled(*size, dotsPerInch);
    }
    m.leastViewWidth = pictures::kLeastViewWidth;
    m.leastViewHeight = pictures::kLeastViewHeight;
    m.minPictureWidth = pictures::kMinPictureWidth;
    m.widths = widthsAt96;
    for (int* width : {&m.widths.planeLabel, &m.widths.planeBox, &m.widths.saveButton, &m.widths.compareButton,
                       &m.widths.clearComparisonButton}) {
        *width = Scaled(*width, dotsPerInch);
    }
    return m;
}

RunViewPlaces PlaceRunView(int clientWidth, int clientHeight, bool comparing, const RunViewMetrics& m,
                           const TableWidth& tableWidth) {
    RunViewPlaces p {};
    const int width = clientWidth - m.margin * 2;
    const int bottom = clientHeight - m.margin;

    // The top row: the file's path, the map's plane, Save picture... at the right.
    const int saveLeft = clientWidth - m.margin - m.widths.saveButton;
    // At 96 dots per inch and 820 wide, the button starts at 702, the box at 524 and its label at
    // 436, which leaves 420 for the path.
    const int boxLeft = saveLeft - m.margin - m.widths.planeBox;
    const int planeLabelLeft = boxLeft - m.gap - m.widths.planeLabel;
    p.fileLabel = {m.margin, m.margin, planeLabelLeft - m.margin * 2, m.rowHeight};
    p.planeLabel = {planeLabelLeft, m.margin, m.widths.planeLabel, m.rowHeight};
    p.planeBox = {boxLeft, m.margin, m.widths.planeBox, m.rowHeight};
    p.saveButton = {saveLeft, m.margin, m.widths.saveButton, m.rowHeight};

    // The second row: the comparison's buttons, then its line.
    const int compareTop = m.margin + m.rowHeight + m.gap;
    p.compareButton = {m.margin, compareTop, m.widths.compareButton, m.rowHeight};
    const int clearLeft = m.margin + m.widths.compareButton + m.gap;
    p.clearComparisonButton = {clearLeft, compareTop, m.widths.clearComparisonButton, m.rowHeight};
    const int lineLeft = clearLeft + m.widths.clearComparisonButton + m.margin;
    p.comparisonLine = {lineLeft, compareTop, clientWidth - m.margin - lineLeft, m.rowHeight};

    const int top = PicturesTop(m);
    p.message = {m.margin * 4, top + 40, clientWidth - m.margin * 8, bottom - top - 40};
    const PictureShares shares = SharesOf(comparing);
    const int sum = shares.graph + shares.delta + shares.map;
    if (!comparing) {
        // Each at least as high as a picture is shown.
        const int pictures = bottom - top - m.readoutHeight - m.gap * 2;
        // Half the height lies between the two bounds, so the lower one cannot pass the upper, as
        // std::clamp requires. With too little room for two least heights, both bounds become that
        // half and the pictures share equally.
        const int graphHeight = std::clamp(pictures * shares.graph / sum, std::min(m.leastViewHeight, pictures / 2),
                                           std::max(pictures - m.leastViewHeight, pictures / 2));
        p.graph = {m.margin, top, width, graphHeight};
        const int readoutTop = top + graphHeight + m.gap;
        p.readout = {m.margin, readoutTop, width, m.readoutHeight};
        const int mapTop = readoutTop + m.readoutHeight + m.gap;
        p.map = {m.margin, mapTop, width, bottom - mapTop};
        return p;
    }
    // The split table as wide as its lines, as long as the map keeps the
    // least width a picture is drawn at; else it scrolls.
    const int pictures = bottom - top - m.readoutHeight - m.gap * 3;
    // The map gets what two such heights leave. When a third of the room is below the least
    // height, a third is the floor, so the three shrink together.
    const int graphHeight = std::max(pictures * shares.graph / sum, std::min(m.leastViewHeight, pictures / 3));
    const int deltaHeight = graphHeight;
    p.graph = {m.margin, top, width, graphHeight};
    const int deltaTop = top + graphHeight + m.gap;
    p.delta = {m.margin, deltaTop, width, deltaHeight};
    const int readoutTop = deltaTop + deltaHeight + m.gap;
    p.readout = {m.margin, readoutTop, width, m.readoutHeight};
    const int mapTop = readoutTop + m.readoutHeight + m.gap;
    // In a narrow view the table may still take a third of the width, even if the map then falls
    // below its least.
    const int tableRoom = std::max(width - m.minPictureWidth - m.gap, width / 3);
    const int mapHeight = bottom - mapTop;
    const int table = tableWidth(tableRoom, mapHeight);
    p.splitTable = {clientWidth - m.margin - table, mapTop, table, mapHeight};
    p.map = {m.margin, mapTop, width - table - m.gap, mapHeight};
    return p;
}

Size LeastClientSize(bool comparing, int tableWidth, const RunViewMetrics& m) {
    // Adds up the top row as PlaceRunView spaces it: 440 at 96 dots per inch, where the path's
    // label comes out at exactly 40.
    const int topRow = m.margin + m.leastFileLabelWidth + m.margin + m.widths.planeLabel + m.gap +
                       m.widths.planeBox + m.margin + m.widths.saveButton + m.margin;
    const int picturesWidth =
        m.margin * 2 + m.leastViewWidth + (comparing ? m.gap + std::max(tableWidth, m.leastSplitTableWidth) : 0);
    const int pictureCount = comparing ? 3 : 2;
    const int height = PicturesTop(m) + pictureCount * m.leastViewHeight + m.readoutHeight +
                       (pictureCount + 1) * m.gap + m.margin;
    return {std::max(topRow, picturesWidth), height};
}

}  // namespace kolvari::run_view_layout
