/*
 * Writes result lines at the end of an edit box's document, closing each with a newline so that
 * the last block is empty when the next one comes.
 */
#include "ui/qt/plain_text_result_view.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/qt/qt_text.h"

namespace kolvari::qt {

// A cleared document still has one empty block, so it counts as a line start.
bool PlainTextResultView::AtLineStart() const {
    return box_.document()->lastBlock().text().isEmpty();
}

void PlainTextResultView::AppendAtEnd(const QString& text) {
    // A cursor of its own: the user's caret and selection stay where they are.
    QTextCursor end(box_.document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void PlainTextResultView::AppendLineBreak() { AppendAtEnd(QStringLiteral("\n")); }

void PlainTextResultView::AppendLine(std::string_view bytes) {
    // At most one carriage return is removed.
    if (!bytes.empty() && bytes.back() == '\r') {
        bytes.remove_suffix(1);
    }
    AppendAtEnd(ResultText(bytes) + QLatin1Char('\n'));
}

void PlainTextResultView::ClearText() { box_.clear(); }

}  // namespace kolvari::qt
