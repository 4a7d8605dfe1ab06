/*
 * Settles which translation the windows use. The language passes between the steps as an optional
 * code, in which an empty string means English and no value means no match yet.
 */
#include "ui/window_language.h"

#include "translation/language_choice.h"

namespace kolvari {

std::optional<std::string> LanguageOfOption(const std::string& code) {
    if (IsEnglish(NormalizedLanguageCode(code))) {
        return std::string();
    }
    return ChooseLanguage({code}, ShippedLanguages());
}

Translation ChosenTranslation(const std::optional<std::string>& languageOption,
                              const std::vector<std::string>& systemLanguages) {
    std::optional<std::string> language;
    if (languageOption) {
        language = LanguageOfOption(*languageOption);
    }
    // `--lang en` gives a present but empty string, which skips the system's languages; an unknown
    // code gives no value and falls back to them.
    if (!language) {
        language = ChooseLanguage(systemLanguages, ShippedLanguages()).value_or(std::string());
    }
    if (language->empty()) {
        return Translation();
    }
    return Translation::Shipped(*language).value_or(Translation());
}

std::string ShippedLanguageList() {
    std::string list;
    for (const std::string& code : ShippedLanguages()) {
        list += list.empty() ? "" : ", ";
        list += code;
    }
    return list;
}

}  // namespace kolvari
