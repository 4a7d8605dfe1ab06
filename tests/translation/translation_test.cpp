#include "translation/translation.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/system_text.h"
#include "support/pseudo_translation.h"
#include "text/valid_utf8.h"
#include "ui/translated_texts.h"
#include "ui/window_language.h"
#include "ui/window_texts.h"

namespace kolvari {
namespace {

TEST(TranslationTest, EnglishGivesBackTheVeryText) {
    const Translation english;
    EXPECT_EQ(english.Text(window_text::kOpenButton), window_text::kOpenButton);
    EXPECT_EQ(english.Utf8(window_text::kOpenButton), window_text::kOpenButton);
    EXPECT_EQ(english.Language(), "");
}

TEST(TranslationTest, AShippedLanguageTranslatesItsTextsAndKeepsOthers) {
    const std::optional<Translation> german = Translation::Shipped("de");
    ASSERT_TRUE(german) << "translations/de.po is built in";
    EXPECT_EQ(german->Language(), "de");
    EXPECT_STRNE(german->Text(window_text::kOpenButton), window_text::kOpenButton);
    // The windows' form is the system's 8-bit text: UTF-8 itself on Linux,
    // the ANSI code page on Windows ("\xF6" for the o with umlaut there).
    EXPECT_EQ(german->Text(window_text::kOpenButton), Utf8AsSystemText(german->Utf8(window_text::kOpenButton)));
    EXPECT_EQ(german->Utf8(window_text::kOpenButton), "Datei \xC3\xB6" "ffnen...");
    const char* unknown = "not a text of the windows";
    EXPECT_EQ(german->Text(unknown), unknown);
    EXPECT_FALSE(Translation::Shipped("xx"));
    EXPECT_FALSE(Translation::Shipped(""));
}

TEST(TranslationTest, TheOptionOverridesTheSystemAndAnUnknownOneIsLeftToIt) {
    struct Case {
        std::optional<std::string> option;
        std::vector<std::string> system;
        const char* language;
    };
    const Case cases[] = {
        {std::nullopt, {"de-DE"}, "de"},
        {"en", {"de-DE"}, ""},
        {"de", {"en-US"}, "de"},
        {"DE-at", {}, "de"},
        {"xx", {"de-DE"}, "de"},  // refused by the options; the window follows the system
        {std::nullopt, {"ja-JP"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChosenTranslation(c.option, c.system).Language(), c.language) << c.option.value_or("-");
    }
    EXPECT_EQ(LanguageOfOption("en-GB"), "");
    EXPECT_EQ(LanguageOfOption("xx"), std::nullopt);
}

// A word of the pictures or of the split table that the template does not
// hold would stay English in every language.
TEST(TranslationTest, EveryWordOfThePicturesAndTheSplitTableIsInTheTemplate) {
    const Translation pseudo = test::PseudoTranslation();
    const pictures::PictureTexts english;
    const pictures::PictureTexts translated = TranslatedPictureTexts(pseudo);
    for (std::string pictures::PictureTexts::*field : pictures::kPictureTextFields) {
        EXPECT_NE(translated.*field, english.*field) << english.*field;
    }
    const ComparisonLabels englishLabels;
    const ComparisonLabels translatedLabels = TranslatedComparisonLabels(pseudo);
    for (std::string ComparisonLabels::*field : kComparisonLabelFields) {
        EXPECT_NE(translatedLabels.*field, englishLabels.*field) << englishLabels.*field;
    }
}

TEST(TranslationTest, ThePseudoLanguageKeepsPlaceholdersAndLineBreaks) {
    // Texts of every length: the padding is split between the two lines.
    for (std::string english = "Open\nsave %1 and %2"; english.size() < 60; english.insert(0, "o")) {
        const std::string text = test::PseudoText(english);
        EXPECT_NE(text.find("%1"), std::string::npos) << english;
        EXPECT_NE(text.find("%2"), std::string::npos) << english;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << english;
        EXPECT_EQ(text.front(), '[');
        EXPECT_EQ(text.back(), ']');
        EXPECT_EQ(ValidUtf8(text), text);  // no letter cut in two
    }
}

}  // namespace
}  // namespace kolvari
