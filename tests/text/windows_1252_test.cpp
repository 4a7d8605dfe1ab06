#include "text/windows_1252.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <iconv.h>
#endif

namespace kolvari {
namespace {

TEST(Windows1252ToUtf8, DecodesTheBytesARacerNameHolds) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"", ""},
        {"Plain ASCII 09 \t~", "Plain ASCII 09 \t~"},
        {std::string("J\xFCrgen", 6), "J\u00FCrgen"},       // the Latin-1 half
        {"\x80 \x8A \x9F", "\u20AC \u0160 \u0178"},         // the code page's own characters
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // unassigned: C1 controls
        {"\xA0\xFF", "\u00A0\u00FF"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},   // a zero byte is kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.bytes), c.utf8) << "bytes: " << c.bytes;
    }
}

#ifndef _WIN32
// Every byte the code page assigns decodes as the C library's own converter
// decodes it (glibc knows no character for the five unassigned bytes).
TEST(Windows1252ToUtf8, AgreesWithIconvOnEveryAssignedByte) {
    iconv_t converter = iconv_open("UTF-8", "CP1252");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "the C library has no CP1252";
    int compared = 0;
    for (int value = 0; value < 256; ++value) {
        if (value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D) {
            continue;
        }
        char in[1] = {static_cast<char>(value)};
        char out[8] = {};
        char* inAt = in;
        char* outAt = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inAt, &inLeft, &outAt, &outLeft), static_cast<std::size_t>(-1))
            << "byte " << value;
        EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(value))),
                  std::string(out, static_cast<std::size_t>(outAt - out)))
            << "byte " << value;
        ++compared;
    }
    iconv_close(converter);
    EXPECT_EQ(compared, 251);
}
#endif

}  // namespace
}  // namespace kolvari
