/*
 * Writes result lines through the view, first ending a row left without a break.
 */
#include "ui/result_box.h"

namespace kolvari {

void ResultBox::AddLine(const std::string& text) {
    if (!view_.AtLineStart()) {
        view_.AppendLineBreak();
    }
    view_.AppendLine(text);
}

void ResultBox::ClearLines() { view_.ClearText(); }

}  // namespace kolvari
