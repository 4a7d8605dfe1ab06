/*
 * Checks that each numbered placeholder is replaced by the value of that number, and that a
 * percent sign without a matching value stays.
 */
#include "text/filled_text.h"

#include <gtest/gtest.h>

namespace kolvari {
namespace {

TEST(FilledTextTest, PlaceholdersTakeTheirValuesInAnyOrder) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Saved %1 and %2", "Saved a.png and b.png"},
        {"%2 und %1 gespeichert", "b.png und a.png gespeichert"},
        {"%1%1", "a.pnga.png"},
        // Without a value, or not a placeholder: kept as written.
        {"%3 of 100% (%)", "%3 of 100% (%)"},
        {"ends in %", "ends in %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilledText(c.text, {"a.png", "b.png"}), c.expected) << c.text;
    }
}

TEST(FilledTextTest, AValueIsNotSearchedForPlaceholders) {
    // The first value itself contains %2: replacing in a second pass over the result would wrongly
    // give C:\x\run.dat.
    EXPECT_EQ(FilledText("Compared with %1 (%2)", {"C:\\%2\\run.dat", "x"}), "Compared with C:\\%2\\run.dat (x)");
}

}  // namespace
}  // namespace kolvari
