/*
 * Checks that ValidUtf8 passes well-formed UTF-8 through unchanged and puts U+FFFD in place of
 * each byte that belongs to no valid sequence.
 */
#include "text/valid_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvari {
namespace {

// Replacement goes byte by byte, so the cut sequence E2 82 gives two marks. A lead byte does not
// swallow what follows: in "r\xE9.dat" E9 announces three bytes, yet the dot after it survives.
TEST(ValidUtf8, KeepsWellFormedSequencesAndReplacesEveryOtherByte) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"plain.dat", "plain.dat"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x82", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x82"},
        {"r\xE9.dat", "r" + kReplacement + ".dat"},                     // Latin-1, not UTF-8
        {"\xC0\xAF", kReplacement + kReplacement},                      // overlong "/"
        {"\xE0\x80\xAF", kReplacement + kReplacement + kReplacement},   // overlong, three bytes
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},   // a surrogate
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // above U+10FFFF
        {"\xE2\x82", kReplacement + kReplacement},                      // cut short
        {"\x80", kReplacement},                                         // a lone continuation
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},                       // U+10FFFF
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ValidUtf8(test.bytes), test.text);
    }
}

}  // namespace
}  // namespace kolvari
