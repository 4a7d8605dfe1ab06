#pragma once

#include <QString>

#include "ui/result_box.h"

class QPlainTextEdit;

namespace kolvari::qt {

// The result box on a QPlainTextEdit: each line's bytes are decoded only for
// the screen. A carriage return that ends a line ("Times Saved\r") shows as
// the end of that row, as it does in a Windows edit box.
class PlainTextResultView final : public ResultView {
public:
    explicit PlainTextResultView(QPlainTextEdit& box) : box_(box) {}

    bool AtLineStart() const override;
    void AppendLineBreak() override;
    void AppendLine(std::string_view bytes) override;
    void ClearText() override;

private:
    void AppendAtEnd(const QString& text);

    QPlainTextEdit& box_;
};

}  // namespace kolvari::qt
