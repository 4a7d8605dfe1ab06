#include "text/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvari {
namespace {

TEST(TerminalText, EscapesWhatATerminalWouldActOn) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"/races/race 1.dat", "/races/race 1.dat"},
        {"two\nlines.dat", "two\\nlines.dat"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("nul\0bell\x07" "esc\x1b" "del\x7f", 17), "nul\\x00bell\\x07esc\\x1bdel\\x7f"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        // The C1 controls in UTF-8: CSI, NEL, and the first and last.
        {"a\xC2\x9B" "2Jb", "a\\xc2\\x9b2Jb"},
        {"\xC2\x85\xC2\x80\xC2\x9F", "\\xc2\\x85\\xc2\\x80\\xc2\\x9f"},
        // ... and as lone bytes, which an 8-bit terminal takes as C1.
        {"\x9B" "2J\x80\x9F", "\\x9b2J\\x80\\x9f"},
        {"\xE0\x80\x9B", "\xE0\\x80\\x9b"},  // an overlong form is no sequence
        // Kept: backslashes, printable UTF-8 (also with continuation bytes
        // 0x80 to 0x9F), no-break space U+00A0, and 8-bit letters.
        {"C:\\Races\\\xC3\xA9t\xC3\xA9.dat", "C:\\Races\\\xC3\xA9t\xC3\xA9.dat"},
        {"\xC4\x81\xE2\x82\xAC\xC2\xA0", "\xC4\x81\xE2\x82\xAC\xC2\xA0"},
        {"Ren\xE9 \xFF", "Ren\xE9 \xFF"},
        {"\xC2", "\xC2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.text), c.escaped) << c.escaped;
    }
}

TEST(TerminalLines, KeepsLineEndsAndTabsAndEscapesTheRest) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Racer:\tAda\n", "Racer:\tAda\n"},
        {"file,racer\r\na.dat,Ada\r\n", "file,racer\r\na.dat,Ada\r\n"},
        // A name's own line break inside a quoted CSV field, a carriage return
        // that ends no line, and what sets a title, the clipboard or clears.
        {"a.dat,\"x\ry\"\r\n", "a.dat,\"x\\ry\"\r\n"},
        {"Racer:\t\x1b]0;owned\x07\x1b]52;c;aGk=\x07\n",
         "Racer:\t\\x1b]0;owned\\x07\\x1b]52;c;aGk=\\x07\n"},
        {"\x1b[2J\xC2\x9B" "2J\x7f\n\n", "\\x1b[2J\\xc2\\x9b2J\\x7f\n\n"},
        {"no line end \x1b", "no line end \\x1b"},
        {"\r\r\n", "\\r\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalLines(c.text), c.shown) << c.shown;
    }
}

TEST(TerminalText, NoSingleByteOrTwoByteCharacterLeavesAControl) {
    const auto isControl = [](unsigned char c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); };
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            std::string text(1, static_cast<char>(first));
            if (second >= 0) {
                text.push_back(static_cast<char>(second));
            }
            const std::string shown = TerminalText(text);
            // Only whole UTF-8 sequences of printable characters stay: a byte
            // 0x80 to 0x9F may follow only a lead byte of a character above U+00BF.
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const auto c = static_cast<unsigned char>(shown[i]);
                const bool continuation = i > 0 && static_cast<unsigned char>(shown[i - 1]) >= 0xC3 &&
                                          static_cast<unsigned char>(shown[i - 1]) <= 0xF4;
                ASSERT_TRUE(!isControl(c) || (c >= 0x80 && continuation)) << first << " " << second;
            }
        }
    }
}

}  // namespace
}  // namespace kolvari
