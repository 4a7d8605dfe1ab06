/*
 * Checks how language codes are brought to one form and how a shipped translation is picked from
 * the user's preferences, where an empty result means English.
 */
#include "translation/language_choice.h"

#include <gtest/gtest.h>

namespace kolvari {
namespace {

TEST(LanguageChoiceTest, CodesAreReadAsTheSystemsWriteThem) {
    struct Case {
        const char* code;
        const char* normalized;
    };
    // Either separator is read, the language is put in lower case and the next part in upper case;
    // what follows a dot, an at sign or a second separator is dropped.
    const Case cases[] = {
        {"de", "de"},           {"de-DE", "de_DE"},        {"pt_br", "pt_BR"},
        {"PT-BR", "pt_BR"},     {"de_DE.UTF-8", "de_DE"},  {"ca_ES@valencia", "ca_ES"},
        {"zh-Hant-TW", "zh_HANT"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizedLanguageCode(c.code), c.normalized) << c.code;
    }
}

TEST(LanguageChoiceTest, TheFirstLanguageWithATranslationOrEnglishWins) {
    const std::vector<std::string> shipped = {"de", "es", "fr", "pl", "pt_BR", "ru"};
    struct Case {
        std::vector<std::string> preferred;
        std::optional<std::string> chosen;  // nothing: English
    };
    // The shipped list has no "en", so English asked for first must end the search by itself:
    // "en-GB" before "de-DE" gives nothing, not "de".
    const Case cases[] = {
        {{"de-DE", "en-US"}, "de"},
        {{"de-AT"}, "de"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt-PT"}, "pt_BR"},  // the one Portuguese there is
        {{"pt"}, "pt_BR"},
        {{"en-GB", "de-DE"}, std::nullopt},  // English asked for first
        {{"ja-JP", "fr-CA", "de"}, "fr"},    // the first one translated
        {{"ja-JP", "nl"}, std::nullopt},
        {{}, std::nullopt},
        {{"", "C", "ru_RU.UTF-8"}, "ru"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLanguage(c.preferred, shipped), c.chosen) << testing::PrintToString(c.preferred);
    }
}

TEST(LanguageChoiceTest, ARegionIsTakenOnlyWhenItIsTheOneTranslation) {
    // Two Portuguese translations: plain "pt" picks neither.
    EXPECT_EQ(ChooseLanguage({"pt"}, {"pt_BR", "pt_PT"}), std::nullopt);
    // An exact region goes before the fallback that gave pt_BR for this same code in the test
    // before.
    EXPECT_EQ(ChooseLanguage({"pt-PT"}, {"pt_BR", "pt_PT"}), "pt_PT");
}

}  // namespace
}  // namespace kolvari
