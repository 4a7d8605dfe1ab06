// What both window programs do before their toolkit starts: the language
// first, then the help or a usage error in it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "translation/translation.h"
#include "ui/window_start.h"

namespace kolvari {
namespace {

using Words = std::vector<std::string>;

// Puts English back whatever a case chose.
class BeginWindowStartTest : public ::testing::Test {
protected:
    // The translation in use outlives a test, so the last case's language would otherwise reach
    // later tests. This also runs when a fatal check has left the test early.
    void TearDown() override { UseWindowTranslation(Translation()); }
};

TEST_F(BeginWindowStartTest, TheLanguageComesFirstAndTheMessageIsInIt) {
    struct Case {
        const char* what;
        Words arguments;
        // In order of preference: "fr-FR, de" settles on French, and "en-GB, de" stays English
        // although German is shipped.
        Words systemLanguages;
        std::string language;     // the one in use afterwards ("" for English)
        std::string messageStart; // "" when the window is to open
        bool isError;
        int exitStatus;
    };
    const Case cases[] = {
        {"the system's language", {"--help"}, {"fr-FR", "de"}, "fr", "Utilisation", false, 0},
        {"--lang over the system's", {"--lang", "de", "--help"}, {"fr-FR"}, "de", "Aufruf: kolvari-dat-analyzer [",
         false, 0},
        {"--lang after --help", {"--help", "--lang=de"}, {}, "de", "Aufruf: ", false, 0},
        {"an unshipped system language", {"--help"}, {"ja-JP"}, "", "Usage: kolvari-dat-analyzer [", false, 0},
        {"a usage error in the language", {"--lang", "de", "--open", "a.dat", "--open", "b.dat"}, {}, "de",
         "kolvari-dat-analyzer: ", true, 2},
        {"an unknown --lang: the system's language", {"--lang", "xx"}, {"fr"}, "fr",
         "kolvari-dat-analyzer: ", true, 2},
        {"the window opens in the language", {"--lang", "pt-BR", "--open", "a.dat"}, {"de"}, "pt_BR", "", false, 0},
        {"the window opens in English", {"a.dat"}, {"en-GB", "de"}, "", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset a case could pass or fail on the language of the one before: the
        // ja-JP case expects English right after a case that ends in German.
        UseWindowTranslation(Translation());
        const std::optional<StartUpMessage> message =
            BeginWindowStart(c.arguments, c.systemLanguages, OptionSpelling::Posix);
        // Checked before the message, so it also covers the cases where the window opens. A
        // refused --lang still leaves the system's language in use, and pt-BR is reported as
        // pt_BR.
        EXPECT_EQ(WindowTranslation().Language(), c.language);
        // With no message there is no error flag or exit status to compare, so those two fields
        // have no effect in such cases.
        if (c.messageStart.empty()) {
            EXPECT_FALSE(message);
            continue;
        }
        ASSERT_TRUE(message);
        // Only the start is compared, which leaves the rest of a translation free to change. For
        // usage errors that start is the program's name, the same in each language.
        EXPECT_EQ(message->text.rfind(c.messageStart, 0), 0u) << message->text;
        EXPECT_EQ(message->isError, c.isError);
        EXPECT_EQ(message->exitStatus, c.exitStatus);
    }
}

}  // namespace
}  // namespace kolvari
