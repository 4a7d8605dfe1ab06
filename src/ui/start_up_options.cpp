/*
 * Sorts the command line's words into options, their values and positional arguments in one pass
 * from left to right. The IsOpen, IsLanguage and IsHelp tests recognise an option in the given
 * spelling, and Decide records the action. The pass does not stop at a help request or an error,
 * so later words still fill the path, the language and the positional list.
 */
#include "ui/start_up_options.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "text/ascii_case.h"
#include "text/filled_text.h"
#include "translation/translation.h"
#include "ui/start_up_texts.h"
#include "ui/window_language.h"

namespace kolvari {
namespace {

bool IsOpen(std::string_view word, OptionSpelling spelling) {
    return word == "--open" || (spelling == OptionSpelling::Windows && EqualsIgnoringAsciiCase(word, "/open"));
}

bool IsLanguage(std::string_view word, OptionSpelling spelling) {
    return word == "--lang" || (spelling == OptionSpelling::Windows && EqualsIgnoringAsciiCase(word, "/lang"));
}

bool IsHelp(std::string_view word, OptionSpelling spelling) {
    return word == "--help" || (spelling == OptionSpelling::Windows && word == "/?");
}

// Only the first call has an effect, since it moves the action away from Window: "--help --open
// a.dat --open b.dat" stays Help and its error text stays empty.
void Decide(StartUpOptions& options, StartUpOptions::Action action, std::string error = {}) {
    if (options.action == StartUpOptions::Action::Window) {
        options.action = action;
        options.error = std::move(error);
    }
}

}  // namespace

StartUpOptions ParseStartUpOptions(const std::vector<std::string>& arguments, OptionSpelling spelling) {
    // Only the two-dash spellings take a value after "=": "/open=a.dat" is a positional argument
    // on Windows too.
    constexpr std::string_view kOpenEquals = "--open=";
    constexpr std::string_view kLanguageEquals = "--lang=";
    StartUpOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (optionsEnded) {
            options.positional.push_back(word);
            continue;
        }
        std::optional<std::string> openValue;
        bool isOpen = false;
        if (IsOpen(word, spelling)) {
            isOpen = true;
            if (i + 1 < arguments.size()) {
                // Stepping i here uses up the value, so "--open --help" opens a file named
                // "--help" and shows no help.
                openValue = arguments[++i];
            }
        } else if (word.starts_with(kOpenEquals)) {
            isOpen = true;
            // "--open=" with nothing after it counts as an open without a file, like a final
            // "--open".
            if (word.size() > kOpenEquals.size()) {
                openValue = word.substr(kOpenEquals.size());
            }
        } else if (IsLanguage(word, spelling) || word.starts_with(kLanguageEquals)) {
            std::optional<std::string> code;
            if (word.starts_with(kLanguageEquals)) {
                code = word.substr(kLanguageEquals.size());
            } else if (i + 1 < arguments.size()) {
                code = arguments[++i];
            }
            // Without a value only when the bare option is the last word; "--lang=" gives an empty
            // code, which goes on to the lookup.
            if (!code) {
                Decide(options, StartUpOptions::Action::UsageError, FilledText(Tr(start_up_text::kLanguageMissing), {word}));
            } else if (!LanguageOfOption(*code)) {
                Decide(options, StartUpOptions::Action::UsageError,
                       FilledText(Tr(start_up_text::kUnknownLanguage), {*code, ShippedLanguageList()}));
            } else {
                options.language = std::move(code);
            }
        } else if (word == "--") {
            optionsEnded = true;
        } else if (IsHelp(word, spelling)) {
            Decide(options, StartUpOptions::Action::Help);
        } else if (word == "--version") {
            Decide(options, StartUpOptions::Action::Version);
        } else {
            options.positional.push_back(word);
        }
        if (isOpen && openValue) {
            // Opens without a file are skipped before this test, so they do not count towards the
            // limit of one. On a second file the first path is kept.
            if (options.openPath) {
                Decide(options, StartUpOptions::Action::UsageError, Tr(start_up_text::kOnlyOneRace));
            } else {
                options.openPath = std::move(openValue);
            }
        }
    }
    return options;
}

}  // namespace kolvari
