/*
 * Checks the progress line in two layers: Text composes the visible string, while Update and Clear
 * decide which bytes reach the terminal. Time is passed in as an argument, so the redraw limit and
 * the rate are tested without sleeping.
 */
#include "batch/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kolvari::batch {
namespace {

using std::chrono::milliseconds;

TEST(ProgressLine, TextShowsCountRateAndFile) {
    // The rate is rounded to one decimal, 456.75 to 456.8. In the next case an empty path also
    // drops the ", " before it.
    EXPECT_EQ(ProgressLine::Text(12, 2000, 456.75, "races/a.dat"), "12/2000 files, 456.8 files/s, races/a.dat");
    EXPECT_EQ(ProgressLine::Text(0, 3, 0, ""), "0/3 files, 0.0 files/s");
    // A name's line break must not break the line, nor a C0 or C1 control act on the terminal.
    EXPECT_EQ(ProgressLine::Text(1, 2, 1, "a\nb.dat"), "1/2 files, 1.0 files/s, a\\nb.dat");
    // The literal is split because a hex escape takes as many digits as follow: "\x9B2" would be
    // read as one escape.
    EXPECT_EQ(ProgressLine::Text(1, 2, 1, "\x1b[2J\xC2\x9B" "2J\x9B.dat"),
              "1/2 files, 1.0 files/s, \\x1b[2J\\xc2\\x9b2J\\x9b.dat");
}

TEST(ProgressLine, ALongPathLosesItsStart) {
    const std::string path = "/very/long/folder/name/that/goes/on/and/on/and/on/to/the/race/file/number/one.dat";
    const std::string text = ProgressLine::Text(5, 10, 2, path);
    EXPECT_EQ(text.size(), ProgressLine::kWidth);
    EXPECT_TRUE(text.starts_with("5/10 files, 2.0 files/s, ...")) << text;
    EXPECT_TRUE(text.ends_with("/number/one.dat")) << text;
    // Never in the middle of a UTF-8 character.
    const std::string wide = ProgressLine::Text(5, 10, 2, std::string(100, 'x') + "\xC3\xA9" + std::string(51, 'y'), 80);
    // The text before the path takes 25 bytes and the dots 3, which leaves 52 of 80. With 51 bytes
    // of "y" at the end, a plain cut would fall between the two bytes of \xC3\xA9.
    EXPECT_TRUE(wide.ends_with("..." + std::string(51, 'y')) || wide.ends_with("...\xC3\xA9" + std::string(51, 'y')))
        << wide;
}

TEST(ProgressLine, RedrawsAtMostTenTimesASecondAndClearsItself) {
    std::ostringstream terminal;
    const auto start = ProgressLine::Clock::time_point {};
    ProgressLine progress(terminal, 100, start);
    progress.Update(10, "longer/name.dat", start + milliseconds(1000));
    EXPECT_EQ(terminal.str(), "\r10/100 files, 10.0 files/s, longer/name.dat");
    progress.Update(11, "b.dat", start + milliseconds(1050));  // too soon: not drawn
    EXPECT_EQ(terminal.str(), "\r10/100 files, 10.0 files/s, longer/name.dat");

    terminal.str("");
    progress.Update(20, "c.dat", start + milliseconds(2000));
    const std::string shorter = "20/100 files, 10.0 files/s, c.dat";
    const std::string longer = "10/100 files, 10.0 files/s, longer/name.dat";
    const std::string rest(longer.size() - shorter.size(), ' ');
    // The old line is 43 characters and the new one 33, so ten spaces wipe the leftover. The text
    // is then written again to put the cursor right behind it.
    EXPECT_EQ(terminal.str(), "\r" + shorter + rest + "\r" + shorter);

    terminal.str("");
    progress.Clear();
    const std::string blank(shorter.size(), ' ');
    EXPECT_EQ(terminal.str(), "\r" + blank + "\r");
    terminal.str("");
    progress.Clear();  // nothing shown: nothing to do
    EXPECT_EQ(terminal.str(), "");
    // This comes 10 ms after the last draw, within the limit that held back the update at 1050 ms.
    // The rate is 21 files in 2.01 s, or 10.4.
    progress.Update(21, "d.dat", start + milliseconds(2010));  // drawn again at once after a clear
    EXPECT_EQ(terminal.str(), "\r21/100 files, 10.4 files/s, d.dat");
}

}  // namespace
}  // namespace kolvari::batch
