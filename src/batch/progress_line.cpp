/*
 * Draws a progress line in place on a terminal and erases it again. Update limits how often it
 * draws, takes the rate from the start time, has Text build a string that fits the width and pads
 * it over a longer predecessor. Update and Clear share the shown length, which tells how much must
 * be blanked.
 */
#include "batch/progress_line.h"

#include <cmath>
#include <utility>

#include "text/decimal_digits.h"
#include "text/terminal_text.h"

namespace kolvari::batch {
namespace {

// Tenths, without the locale: 12.25 gives "12.3".
std::string OneDecimal(double value) {
    // NaN, infinity, zero and negatives give "0.0"; 12.25 becomes 123 tenths, split into 12 and 3.
    const double tenths = std::isfinite(value) && value > 0 ? std::round(value * 10) : 0;
    // Casting a double beyond the integer's range is undefined, hence the cap first.
    const auto whole = static_cast<WideUnsigned>(tenths < 1e30 ? tenths : 1e30);
    return DecimalDigits(whole / 10) + "." + DecimalDigits(whole % 10);
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& terminal, std::size_t total, Clock::time_point start, Columns columns)
    : terminal_(terminal), total_(total), columns_(std::move(columns)), start_(start) {}

std::string ProgressLine::Text(std::size_t done, std::size_t total, double filesPerSecond, std::string_view current,
                               std::size_t width) {
    std::string text = DecimalDigits(done) + "/" + DecimalDigits(total) + " files, " + OneDecimal(filesPerSecond) +
                       " files/s";
    // The 2 is the ", " before the path; without space for at least one byte after it, the path is
    // left out.
    if (current.empty() || text.size() + 2 >= width) {
        return text.substr(0, width);
    }
    text += ", ";
    // A control character in a name would break the line or act on the terminal.
    std::string path = TerminalText(current);
    const std::size_t room = width - text.size();
    if (path.size() > room) {
        // With room 10 and a path of 30 bytes, cut is 23: "..." plus the last 7 bytes. With room 3
        // or less nothing of the path remains.
        std::size_t cut = path.size() - (room > 3 ? room - 3 : 0);
        // Not in the middle of a UTF-8 sequence.
        while (cut < path.size() && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) {
            // Moving forward only shortens the tail, so it still fits.
            ++cut;
        }
        path = (room > 3 ? "..." : "") + path.substr(cut);
    }
    return text + path;
}

void ProgressLine::Update(std::size_t done, std::string_view current, Clock::time_point now) {
    if (shown_ && now - lastDrawn_ < kRedrawInterval) {
        return;
    }
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const std::size_t columns = columns_ ? columns_() : 0;
    const std::size_t width = columns > 0 ? columns - 1 : kWidth;
    const std::string text =
        Text(done, total_, seconds > 0 ? static_cast<double>(done) / seconds : 0, current, width);
    std::string drawing = "\r" + text;
    if (text.size() < shownLength_) {
        // Blank out the rest of a longer earlier line.
        drawing.append(shownLength_ - text.size(), ' ');
        // Written again so that the cursor ends after the text, not after the blanks.
        drawing += "\r" + text;
    }
    terminal_ << drawing << std::flush;
    shownLength_ = text.size();
    lastDrawn_ = now;
    shown_ = true;
}

void ProgressLine::Clear() {
    if (!shown_) {
        return;
    }
    terminal_ << '\r' << std::string(shownLength_, ' ') << '\r' << std::flush;
    shown_ = false;
    shownLength_ = 0;
}

}  // namespace kolvari::batch
