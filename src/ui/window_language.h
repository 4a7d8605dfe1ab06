#pragma once

#include <optional>
#include <string>
#include <vector>

#include "translation/translation.h"

namespace kolvari {

// The shipped language that `code` (as --lang takes it: "de", "pt-BR",
// "pt_BR", "en") names; an empty code for English; nothing for a code with
// no translation.
std::optional<std::string> LanguageOfOption(const std::string& code);

// The windows' translation: the language of --lang when given and known,
// else the first of the system's user interface languages `systemLanguages`
// (most wanted first) that is English or shipped, else English.
Translation ChosenTranslation(const std::optional<std::string>& languageOption,
                              const std::vector<std::string>& systemLanguages);

// The shipped languages' codes for people, "de, es, fr, pl, pt_BR, ru".
std::string ShippedLanguageList();

}  // namespace kolvari
