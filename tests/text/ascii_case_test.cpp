/*
 * Checks a comparison of two strings that treats A to Z and a to z as equal and compares other
 * bytes exactly.
 */
#include "text/ascii_case.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kolvari {
namespace {

// '@' (0x40) and '`' (0x60) differ by 0x20 just as 'A' and 'a' do, so a comparison that merely
// ignored that bit would fail here.
TEST(EqualsIgnoringAsciiCase, FoldsOnlyTheAsciiLetters) {
    const struct {
        std::string_view a;
        std::string_view b;
        bool equal;
    } cases[] = {
        {"", "", true},
        {".png", ".PNG", true},
        {".Dat", ".dAT", true},
        {"/OPEN", "/open", true},
        {".dat", ".dat ", false},
        {".svg", ".png", false},
        {"@[`{", "@[`{", true},
        {"@", "`", false},          // the bytes beside the letters do not fold
        {"[", "{", false},
        {"\xC9", "\xE9", false},    // nor Latin-1's letters
    };
    for (const auto& test : cases) {
        EXPECT_EQ(EqualsIgnoringAsciiCase(test.a, test.b), test.equal) << test.a << " " << test.b;
        EXPECT_EQ(EqualsIgnoringAsciiCase(test.b, test.a), test.equal) << test.b << " " << test.a;
    }
}

}  // namespace
}  // namespace kolvari
