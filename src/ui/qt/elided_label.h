#pragma once

#include <QLabel>

namespace kolvari::qt {

// A label that never widens its window: each line it cannot show whole is
// drawn with an ellipsis in its middle (a path keeps its start and its file
// name), and the whole text stays its text, its tooltip and its accessible
// name.
class ElidedLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // Shows `text` (lines apart at '\n').
    void SetWholeText(const QString& text);
    // The lines as drawn at the label's width.
    QStringList ShownLines() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kolvari::qt
