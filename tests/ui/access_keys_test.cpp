#include "ui/access_keys.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pseudo_translation.h"
#include "translation/translation.h"
#include "ui/run_view_texts.h"
#include "ui/window_captions.h"
#include "ui/window_texts.h"

namespace kolvari {
namespace {

TEST(AccessKeysTest, EachCaptionTakesTheFirstFreeLetterWordStartsFirst) {
    struct Case {
        std::vector<std::string> captions;
        std::vector<std::string> marked;
    };
    const Case cases[] = {
        {{"Open file...", "Save...", "Exit", "Clear", "Pictures..."},
         {"&Open file...", "&Save...", "&Exit", "&Clear", "&Pictures..."}},
        // A taken first letter gives way to the next word's, then to any.
        {{"Compare with...", "Clear comparison"}, {"&Compare with...", "C&lear comparison"}},
        {{"Save", "save", "SAVE"}, {"&Save", "s&ave", "SA&VE"}},
        // Case does not make a second key: 'O' and 'o' are one.
        {{"open", "Only"}, {"&open", "O&nly"}},
        // A literal ampersand is doubled, never a key.
        {{"Save & quit"}, {"&Save && quit"}},
        {{"& more"}, {"&& &more"}},
        // Letters beyond ASCII: German, Russian, accented capitals.
        {{"\xC3\x96" "ffnen", "\xC3\xB6l"}, {"&\xC3\x96" "ffnen", "\xC3\xB6&l"}},
        {{"\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C", "\xD0\xBE\xD0\xBA"},
         {"&\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C", "\xD0\xBE&\xD0\xBA"}},
        // Brackets, dots and digits: a digit may be a key, punctuation never.
        {{"[\xC3\x84" "b]", "[a]", "..."}, {"[&\xC3\x84" "b]", "[&a]", "..."}},
        {{"ab", "ba", "a1"}, {"&ab", "&ba", "a&1"}},
        // No free letter: no key, the caption unchanged.
        {{"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
        {{""}, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithAccessKeys(c.captions), c.marked) << c.captions.front();
    }
}

TEST(AccessKeysTest, TheMarkReadsBack) {
    struct Case {
        const char* marked;
        char32_t key;
        const char* shown;
    };
    const Case cases[] = {
        {"&Open file...", U'o', "Open file..."},
        {"Clear &comparison", U'c', "Clear comparison"},
        {"&Save && quit", U's', "Save & quit"},
        {"&& &more", U'm', "& more"},
        {"&\xC3\x96" "ffnen", U'\u00F6', "\xC3\x96" "ffnen"},
        {"&\xD0\x9E\xD1\x82", U'\u043E', "\xD0\x9E\xD1\x82"},
        {"no key", 0, "no key"},
        {"trailing &", 0, "trailing &"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessKeyOf(c.marked), c.key) << c.marked;
        EXPECT_EQ(WithoutAccessKey(c.marked), c.shown) << c.marked;
    }
}

// Every shipped language, English and the pseudo-language: every button of
// each window has a key, no key twice in a window, and the caption shown is
// the translation itself.
TEST(AccessKeysTest, EveryButtonOfEachWindowHasItsOwnKeyInEveryLanguage) {
    std::vector<Translation> languages = {Translation(), test::PseudoTranslation()};
    for (const std::string& code : ShippedLanguages()) {
        languages.push_back(*Translation::Shipped(code));
    }
    ASSERT_GE(languages.size(), 3u);
    for (const Translation& language : languages) {
        const MainWindowCaptions main = MainCaptions(language);
        const RunViewCaptions run = RunViewCaptionsIn(language);
        const std::vector<std::vector<std::pair<std::string, const char*>>> windows = {
            {{main.open, window_text::kOpenButton},
             {main.save, window_text::kSaveButton},
             {main.exit, window_text::kExitButton},
             {main.clear, window_text::kClearButton},
             {main.pictures, window_text::kPicturesButton}},
            {{run.planeLabel, run_view_text::kPlaneLabel},
             {run.compare, run_view_text::kCompareButton},
             {run.clearComparison, run_view_text::kClearComparisonButton},
             {run.savePicture, run_view_text::kSavePictureButton}},
        };
        for (const auto& window : windows) {
            std::set<char32_t> keys;
            for (const auto& [marked, english] : window) {
                const char32_t key = AccessKeyOf(marked);
                EXPECT_NE(key, 0u) << language.Language() << ": " << marked;
                EXPECT_TRUE(keys.insert(key).second) << language.Language() << ": " << marked;
                EXPECT_EQ(WithoutAccessKey(marked), language.Utf8(english)) << language.Language();
            }
        }
    }
}

}  // namespace
}  // namespace kolvari
