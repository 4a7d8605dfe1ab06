// A racer's name on the page: what a reader cannot see is shown by a mark,
// everything else is the escaped text.
#include <gtest/gtest.h>

#include <string>

#include "league/marked_name.h"

namespace kolvari::league {
namespace {

// The markup expected for one marked character: Mark("00A0") gives a span whose title is "U+00A0"
// and whose text is "00A0". The code is inserted unchanged, so a case must spell it as the page
// does, in four upper-case hex digits.
std::string Mark(const char* code) {
    return std::string("<span class=\"char-mark\" title=\"U+") + code + "\">" + code + "</span>";
}

struct MarkCase {
    const char* name;
    std::string racer;  // UTF-8 or any bytes
    std::string markup;
};

// GoogleTest finds this overload through MarkCase's namespace and prints the case's name for a
// failing parameter instead of its raw bytes.
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class MarkedNameTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkedNameTest, ShowsWhatCannotBeSeen) { EXPECT_EQ(MarkedNameMarkup(GetParam().racer), GetParam().markup); }

// Several literals are split, as in "\xC2\xA0" "Alike", because a hex escape takes in every hex
// digit after it and would swallow the "A". A single space between words stays plain, while one at
// either end or in a pair is marked.
INSTANTIATE_TEST_SUITE_P(
    Names, MarkedNameTest,
    ::testing::Values(
        MarkCase {"PlainNameIsItsText", "Aino Virta", "Aino Virta"},
        MarkCase {"MarkupIsEscaped", "<b>&\"", "&lt;b&gt;&amp;&quot;"},
        MarkCase {"LettersBeyondAsciiStay", "J\xC3\xA4rvi \xE2\x82\xAC", "J\xC3\xA4rvi \xE2\x82\xAC"},
        MarkCase {"NoBreakSpace", "Look\xC2\xA0" "Alike", "Look" + Mark("00A0") + "Alike"},
        MarkCase {"SoftHyphen", "Look\xC2\xAD" "Alike", "Look" + Mark("00AD") + "Alike"},
        MarkCase {"ZeroWidthCharacters", "a\xE2\x80\x8B" "b\xE2\x80\x8C" "c\xE2\x80\x8D" "d\xE2\x81\xA0" "e\xEF\xBB\xBF",
                  "a" + Mark("200B") + "b" + Mark("200C") + "c" + Mark("200D") + "d" + Mark("2060") + "e" +
                      Mark("FEFF")},
        MarkCase {"NeighboursOfTheMarkedStay", "a\xE2\x80\x8E" "b", "a\xE2\x80\x8E" "b"},
        MarkCase {"TrailingSpace", "Look Alike ", "Look Alike" + Mark("0020")},
        MarkCase {"LeadingSpace", " Look", Mark("0020") + "Look"},
        MarkCase {"DoubledSpaceBothMarked", "Look  Alike", "Look" + Mark("0020") + Mark("0020") + "Alike"},
        MarkCase {"C0ControlsAndTab", "a\x01\tb\x1b", "a" + Mark("0001") + Mark("0009") + "b" + Mark("001B")},
        MarkCase {"LineEnds", "a\r\nb", "a" + Mark("000D") + Mark("000A") + "b"},
        MarkCase {"DelAndC1", "a\x7F" "b\xC2\x80" "c\xC2\x9F", "a" + Mark("007F") + "b" + Mark("0080") + "c" + Mark("009F")},
        MarkCase {"BytesThatAreNotUtf8AreReplacementCharacters", "a\xFF" "b", "a\xEF\xBF\xBD" "b"}));

}  // namespace
}  // namespace kolvari::league
