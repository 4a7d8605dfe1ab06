/*
 * Fills the download address into the help text and splits the result into two padded lines.
 */
#include "ui/window_texts.h"

#include "text/filled_text.h"

#ifndef KOLVARI_DOWNLOAD_URL
#error "KOLVARI_DOWNLOAD_URL is set by the build"
#endif

namespace kolvari::window_text {

std::string DownloadAddress() { return KOLVARI_DOWNLOAD_URL; }

std::array<std::string, 2> HelpLines(const std::string& text) {
    const std::string filled = FilledText(text, {DownloadAddress()});
    // Without a line break, substr takes the whole text as the first line, and the second is a
    // single blank.
    const std::size_t lineBreak = filled.find('\n');
    const std::string first = filled.substr(0, lineBreak);
    const std::string second = lineBreak == std::string::npos ? std::string() : filled.substr(lineBreak + 1);
    return {" " + first + " ", " " + second};
}

}  // namespace kolvari::window_text
