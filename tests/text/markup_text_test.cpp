/*
 * Checks markup escaping from two sides: a table pins the exact output for chosen inputs, and a
 * sweep over single bytes and the code points below U+10000 checks only that nothing forbidden
 * comes out. A last test builds one element with MarkupWriter, where Text and Attribute escape
 * what they are given while Raw and RawAttribute pass it on unchanged.
 */
#include "text/markup_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvari {
namespace {

// U+FFFD in UTF-8. Being a std::string, it can be joined to literals with + in the expected texts.
const std::string kReplacement = "\xEF\xBF\xBD";

// A refused character gives one replacement however many bytes it has, so "\xC2\x80" gives one.
// Bytes that form no whole character give one each, so the cut-short "\xEF\xBF" gives two.
TEST(MarkupText, EscapesMarkupAndReplacesWhatXmlDoesNotAllow) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"Rider 7.dat", "Rider 7.dat"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
        {"Tom & Jerry's", "Tom &amp; Jerry's"},
        {"&amp;", "&amp;amp;"},
        {"a\tb", "a\tb"},                                               // the tab is allowed
        {"a\r\nb", "a" + kReplacement + kReplacement + "b"},            // one line
        {std::string("\x00\x01\x1F", 3), kReplacement + kReplacement + kReplacement},
        {"\x7F", kReplacement},                                         // HTML forbids DEL
        {"a\xC2\x80" "b\xC2\x9B" "c", "a" + kReplacement + "b" + kReplacement + "c"},  // and the C1 controls
        {"\xC2\xA0\xC2\xBF", "\xC2\xA0\xC2\xBF"},                           // U+00A0 and U+00BF are allowed
        {"\xEF\xBF\xBE.dat", kReplacement + ".dat"},                    // U+FFFE
        {"\xEF\xBF\xBF", kReplacement},                                 // U+FFFF
        {"\xEF\xBF\xBD", kReplacement},                                 // U+FFFD itself
        {"\xEF\xBF\xBC", "\xEF\xBF\xBC"},                               // U+FFFC is allowed
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},                       // U+10FFFF is allowed
        {"r\xE9<", "r" + kReplacement + "&lt;"},                        // not UTF-8
        {"\xEF\xBF", kReplacement + kReplacement},                      // cut short
    };
    for (const auto& test : cases) {
        EXPECT_EQ(MarkupText(test.bytes), test.text) << test.bytes;
    }
}

TEST(MarkupText, EverySingleByteAndEveryBmpCharacterGivesAllowedText) {
    // Whatever goes in, what comes out holds no markup character unescaped and
    // nothing XML 1.0 or HTML forbids, so no name can end an element or an
    // attribute.
    const auto allowed = [](const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // '&' has to pass here, because the escapes themselves begin with it, as in "&lt;".
            if (c == '<' || c == '>' || c == '"' || (c < 0x20 && c != '\t') || c == 0x7F) {
                return false;
            }
            // U+0080 to U+009F are encoded as 0xC2 and a byte of the same value: 0xC2 0x9B is
            // refused, 0xC2 0xA0 passes.
            if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
                return false;
            }
            // Near the end compare() takes the shorter piece that is left, which cannot equal
            // three bytes.
            if (text.compare(i, 3, "\xEF\xBF\xBE") == 0 || text.compare(i, 3, "\xEF\xBF\xBF") == 0) {
                return false;
            }
        }
        return true;
    };
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_TRUE(allowed(MarkupText(std::string(1, static_cast<char>(byte))))) << byte;
    }
    // The range includes the surrogates U+D800 to U+DFFF, whose three-byte form is not valid
    // UTF-8, so malformed input is swept too.
    for (char32_t code = 0; code < 0x10000; ++code) {
        std::string utf8;
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // U+FFFE, for example, becomes 0xEF 0xBF 0xBE.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
        ASSERT_TRUE(allowed(MarkupText(utf8))) << static_cast<unsigned>(code);
    }
}

TEST(MarkupWriter, EscapesTextsAndTheirAttributesButWritesItsOwnMarkupAsItStands) {
    MarkupWriter writer;
    writer.Raw("<a");
    writer.Attribute("data-racer", "\"><b>&\r");
    writer.RawAttribute("class", "b ok");
    writer.RawAttribute("x", "1.5");
    writer.Raw(">");
    writer.Text("Tom & <Jerry>");
    writer.Raw("</a>");
    // Both attribute calls supply the space before the name and the quotes around the value; the
    // "\r" comes out as the replacement.
    EXPECT_EQ(writer.Take(),
              "<a data-racer=\"&quot;&gt;&lt;b&gt;&amp;" + kReplacement + "\" class=\"b ok\" x=\"1.5\">"
              "Tom &amp; &lt;Jerry&gt;</a>");
}

}  // namespace
}  // namespace kolvari
