#pragma once

#include <string>
#include <string_view>

#include "report/result_list.h"

namespace kolvari {

// The multi-line box that shows the result list, as a window binding provides
// it. The text is the box's own: what the user types into it is part of it.
// Text goes in as 8-bit bytes; how they are decoded for the screen is the
// binding's business.
class ResultView {
public:
    virtual ~ResultView() = default;

    // True when the box's text is empty or ends in a line break, so that text
    // appended now starts a row of its own.
    virtual bool AtLineStart() const = 0;

    // Appends a line break at the very end of the text.
    virtual void AppendLineBreak() = 0;

    // Appends the bytes of one line at the very end of the text, followed by
    // a line break.
    virtual void AppendLine(std::string_view bytes) = 0;

    // Removes all text.
    virtual void ClearText() = 0;
};

// The result list, held by the box that shows it. A new line always begins
// after the last line there is, also when the user typed that one without a
// final line break; typed text stays until the next ClearLines.
class ResultBox final : public ResultList {
public:
    explicit ResultBox(ResultView& view) : view_(view) {}

    void AddLine(const std::string& text) override;
    void ClearLines() override;

private:
    ResultView& view_;
};

}  // namespace kolvari
