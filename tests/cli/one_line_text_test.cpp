/*
 * Checks that control characters in a path come out as visible escapes, so that a message naming
 * the path cannot break over lines.
 */
#include "cli/one_line_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvari::cli {
namespace {

TEST(EscapeControlCharacters, EveryPathStaysOnOneLine) {
    const struct {
        // A std::string can hold a NUL; that row passes its length, 17, because a plain literal
        // would end there.
        std::string text;
        std::string escaped;
    } cases[] = {
        {"/races/race 1.dat", "/races/race 1.dat"},
        {"two\nlines.dat", "two\\nlines.dat"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("nul\0bell\x07" "esc\x1b" "del\x7f", 17), "nul\\x00bell\\x07esc\\x1bdel\\x7f"},
        // Backslashes and 8-bit text are kept as they are.
        {"C:\\Races\\\xC3\xA9t\xC3\xA9.dat", "C:\\Races\\\xC3\xA9t\xC3\xA9.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped);
        EXPECT_EQ(EscapeControlCharacters(c.text).find_first_of("\n\r"), std::string::npos);
    }
}

}  // namespace
}  // namespace kolvari::cli
