/*
 * Checks the conversion of Windows-1252 bytes to UTF-8 in two ways: chosen strings against their
 * exact expected bytes, and a sweep over all 256 single bytes. The sweep passes each result
 * through the strict decoder CodePoints, whose empty list for malformed output fails the size
 * check. It then collects the code points in a set to show that no two bytes share one.
 */
#include "report/windows_1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kolvari {
namespace {

// Decodes UTF-8 strictly (shortest forms only); an empty list when invalid.
std::vector<std::uint32_t> CodePoints(const std::string& utf8) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes, and 0xE2 >>
        // 4 is 14, so three. Stray continuation bytes and four-byte leads give 0 and are refused.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 0;
        if (length == 0 || i + length > utf8.size()) {
            return {};
        }
        std::uint32_t point = length == 1 ? lead : lead & (length == 2 ? 0x1Fu : 0x0Fu);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                return {};
            }
            point = (point << 6) | (next & 0x3Fu);
        }
        // An overlong form such as 0xC1 0x81 decodes to 0x41, which fits in one byte, so it is
        // refused.
        if ((length == 2 && point < 0x80) || (length == 3 && point < 0x800)) {
            return {};
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

TEST(Windows1252ToUtf8, GivesTheCodePageCharacters) {
    const struct {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"Plain ASCII 0-9", "Plain ASCII 0-9"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\x80", "\xE2\x82\xAC"},               // euro sign
        {"\x82\x83", "\xE2\x80\x9A\xC6\x92"},   // single low quote, florin
        {"\x8A\x8C\x8E", "\xC5\xA0\xC5\x92\xC5\xBD"},
        {"\x93x\x94", "\xE2\x80\x9Cx\xE2\x80\x9D"},
        {"\x99", "\xE2\x84\xA2"},               // trade mark
        {"\x9F", "\xC5\xB8"},                   // Y with diaeresis
        {"\xA0", "\xC2\xA0"},
        {"J\xF6rg M\xFCller", "J\xC3\xB6rg M\xC3\xBCller"},
        {"\xFF", "\xC3\xBF"},
        // The five unassigned bytes: the C1 controls of the same code.
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.utf8);
        EXPECT_EQ(Windows1252ToUtf8(test.bytes), test.utf8);
    }
}

TEST(Windows1252ToUtf8, GivesEveryByteACharacterOfItsOwn) {
    std::set<std::uint32_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        const std::vector<std::uint32_t> points = CodePoints(Windows1252ToUtf8(std::string(1, static_cast<char>(byte))));
        // Ends the test here, before points[0] is read from an empty list.
        ASSERT_EQ(points.size(), 1u) << "byte " << byte;
        // Only 0x80 to 0x9F differ from Latin-1.
        if (byte < 0x80 || byte >= 0xA0) {
            EXPECT_EQ(points[0], static_cast<std::uint32_t>(byte));
        }
        seen.insert(points[0]);
    }
    EXPECT_EQ(seen.size(), 256u);
}

}  // namespace
}  // namespace kolvari
