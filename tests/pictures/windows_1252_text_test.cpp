/*
 * Checks the conversion of Windows-1252 bytes to UTF-8, each case pairing a short input with the
 * exact bytes expected.
 */
#include <gtest/gtest.h>

#include "pictures/windows_1252_text.h"

namespace kolvari::pictures {
namespace {

struct Case {
    const char* bytes;
    const char* utf8;
};

class Windows1252Table : public ::testing::TestWithParam<Case> {};

TEST_P(Windows1252Table, EachByteBecomesItsCharacter) {
    EXPECT_EQ(Windows1252ToUtf8(GetParam().bytes), GetParam().utf8);
}

// Windows-1252 departs from Latin-1 between 0x80 and 0x9F: 0x80 becomes U+20AC, three bytes in
// UTF-8, while 0xEB keeps its code as U+00EB and takes two. The unassigned 0x81 and 0x8D give one
// U+FFFD each.
INSTANTIATE_TEST_SUITE_P(Bytes, Windows1252Table,
                         ::testing::Values(Case {"Rider 7", "Rider 7"},
                                           Case {"Zo\xEB", "Zo\xC3\xAB"},            // e diaeresis
                                           Case {"\x80", "\xE2\x82\xAC"},            // euro sign
                                           Case {"\x9F", "\xC5\xB8"},                // Y diaeresis
                                           Case {"\x96", "\xE2\x80\x93"},            // en dash
                                           Case {"\x81\x8D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // undefined
                                           Case {"\xA0\xFF", "\xC2\xA0\xC3\xBF"}));

}  // namespace
}  // namespace kolvari::pictures
