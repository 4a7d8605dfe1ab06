/*
 * Draws each line of a label's text shortened to the current width, while QLabel keeps the full
 * text. Each paint has ShownLines cut the lines afresh, so a resize leaves nothing stale. The size
 * hints follow the number of lines and not their length, which together with the Ignored
 * horizontal policy keeps a long path from widening the layout.
 */
#include "ui/qt/elided_label.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace kolvari::qt {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
}

void ElidedLabel::SetWholeText(const QString& text) {
    setText(text);
    setToolTip(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList ElidedLabel::ShownLines() const {
    const QFontMetrics metrics(font());
    const int room = contentsRect().width();
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // elidedText can come out a few pixels wider than asked (it
        // measures piecewise): ask again with what it overshot taken off.
        const QString whole = line;
        int asked = room;
        line = metrics.elidedText(whole, Qt::ElideMiddle, asked);
        // With room for 200 and a result 203 wide, the next try asks for 197, again from the whole
        // line. At least one pixel comes off each time, and the loop gives up after eight tries or
        // once nothing is left to ask for.
        for (int tries = 0; tries < 8 && asked > 0 && metrics.horizontalAdvance(line) > room; ++tries) {
            asked -= std::max(1, metrics.horizontalAdvance(line) - room);
            line = metrics.elidedText(whole, Qt::ElideMiddle, asked);
        }
    }
    return lines;
}

QSize ElidedLabel::minimumSizeHint() const {
    // As low as its lines, as narrow as an ellipsis.
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    // Two line breaks make three lines; empty text still counts as one.
    const auto lines = static_cast<int>(text().count(QLatin1Char('\n'))) + 1;
    return {metrics.horizontalAdvance(QStringLiteral("\u2026")) + margins.left() + margins.right(),
            lines * metrics.lineSpacing() + margins.top() + margins.bottom()};
}

QSize ElidedLabel::sizeHint() const { return minimumSizeHint(); }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QStringList lines = ShownLines();
    QRect line = contentsRect();
    // Centred in its height as a label's text is.
    const int used = static_cast<int>(lines.size()) * metrics.lineSpacing();
    if ((alignment() & Qt::AlignVCenter) != 0 && line.height() > used) {
        line.translate(0, (line.height() - used) / 2);
    }
    // From here the rectangle is one row high, so the alignment acts within each row.
    line.setHeight(metrics.lineSpacing());
    for (const QString& shown : lines) {
        style()->drawItemText(&painter, line, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
        line.translate(0, metrics.lineSpacing());
    }
}

}  // namespace kolvari::qt
