#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace kolvari::batch {

// One line on a terminal that shows how a run over many files is getting
// on: files done of the total, files per second and the file at hand. It is
// redrawn in place ("\r") at most ten times a second and removed at the end,
// so that messages written between drawings stand on lines of their own. It
// fits the terminal's width less one column, as a line that fills the last
// column wraps on some terminals and could no longer be redrawn in place.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kRedrawInterval {100};
    static constexpr std::size_t kWidth = 79;  // fits a terminal of 80 columns
    // The terminal's width in columns, asked at each drawing (the window may
    // be resized); 0 when unknown.
    using Columns = std::function<std::size_t()>;

    // Without `columns` (or while it answers 0) the line is kWidth wide.
    ProgressLine(std::ostream& terminal, std::size_t total, Clock::time_point start, Columns columns = {});

    // Draws the line when it is not shown or was last drawn at least
    // kRedrawInterval before `now`.
    void Update(std::size_t done, std::string_view current, Clock::time_point now);

    // Removes the line, if shown, leaving the cursor at the start of the line.
    void Clear();

    // The line's text: "DONE/TOTAL files, RATE files/s, PATH", cut to `width`
    // by replacing the start of the path with "...".
    static std::string Text(std::size_t done, std::size_t total, double filesPerSecond, std::string_view current,
                            std::size_t width = kWidth);

private:
    std::ostream& terminal_;
    std::size_t total_;
    Columns columns_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_ {};
    std::size_t shownLength_ = 0;
    bool shown_ = false;
};

}  // namespace kolvari::batch
