#include "text/escaped_path.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/markup_text.h"
#include "text/valid_utf8.h"

namespace kolvari {
namespace {

// The reader's side of the rule, written from its description: a text that
// holds "\x" is unescaped, any other is the path itself.
std::string Unescaped(const std::string& text) {
    if (text.find("\\x") == std::string::npos) {
        return text;
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            bytes.push_back('\\');
            ++i;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            bytes.push_back(static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16)));
            i += 3;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return bytes;
}

TEST(EscapedPath, KeepsUtf8PathsAndEscapesTheOthersWhole) {
    const struct {
        std::string path;
        std::string text;
    } cases[] = {
        {"races/a.dat", "races/a.dat"},
        {"caf\xC3\xA9/\xE2\x82\xAC.dat", "caf\xC3\xA9/\xE2\x82\xAC.dat"},
        {"back\\slash.dat", "back\\slash.dat"},        // UTF-8 without "\x": as it is
        {"\x80.dat", "\\x80.dat"},
        {"\x81.dat", "\\x81.dat"},
        {"Ren\xE9/r\xFF.dat", "Ren\\xe9/r\\xff.dat"},
        {"\xC3", "\\xc3"},                               // a sequence cut short
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},             // a surrogate
        {"\xC0\xAF", "\\xc0\\xaf"},                      // an overlong "/"
        // A literal "\x" in a name escapes the path too, so that it cannot be
        // taken for the byte it spells.
        {"\\x80.dat", "\\\\x80.dat"},
        {"a\\b\xFF", "a\\\\b\\xff"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EscapedPath(c.path), c.text);
        EXPECT_EQ(ValidUtf8(EscapedPath(c.path)), EscapedPath(c.path));
        EXPECT_EQ(Unescaped(EscapedPath(c.path)), c.path);
    }
}

TEST(EscapedForMarkup, EscapesWhatMarkupCannotHoldAndKeepsTheRest) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"Aino Virta", "Aino Virta"},
        {"tab\there", "tab\there"},                                   // a tab stays
        {"no\xC2\xA0" "break", "no\xC2\xA0" "break"},                          // U+00A0 is a character like any
        {"back\\slash", "back\\slash"},
        {"Del\x7F", "Del\\x7f"},
        {"C1\xC2\x81\xC2\x9F", "C1\\xc2\\x81\\xc2\\x9f"},
        {"cr\r\nlf\x01", "cr\\x0d\\x0alf\\x01"},
        {"\x1b]0;a\\b\x07", "\\x1b]0;a\\\\b\\x07"},                 // the backslash of an escaped text doubled
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "\\xef\\xbf\\xbe\\xef\\xbf\\xbf"},
        {"\xFF\x01", "\\xff\\x01"},                                   // bytes that are not UTF-8 as EscapedPath
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = EscapedForMarkup(c.bytes);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(Unescaped(text), c.bytes);
        // What the markup writer writes is the text itself: nothing left to replace.
        EXPECT_EQ(MarkupText(text), text);
    }
}

TEST(EscapedPath, DistinctPathsStayDistinct) {
    // Every path of up to two bytes from a set of bytes that covers each kind:
    // ASCII, "\", "x", hex digits, continuation and lead bytes, bytes that are
    // never UTF-8.
    const std::string alphabet = std::string("a\\x8e") + "\x80\x9B\xBF\xC3\xA9\xE2\xFF";
    std::set<std::string> paths = {""};
    for (int length = 0; length < 3; ++length) {
        for (const std::string& path : std::set<std::string>(paths)) {
            for (const char c : alphabet) {
                paths.insert(path + c);
            }
        }
    }
    std::set<std::string> texts;
    for (const std::string& path : paths) {
        const std::string text = EscapedPath(path);
        ASSERT_EQ(ValidUtf8(text), text);
        ASSERT_EQ(Unescaped(text), path);
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), paths.size());
}

}  // namespace
}  // namespace kolvari
