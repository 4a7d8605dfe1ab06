#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvari {

// A language code as the systems write it ("de", "de-AT", "pt_BR",
// "de_DE.UTF-8@euro") in the form the translations are named: the language
// in lower case, then "_" and the region in upper case; encoding and
// modifier dropped.
std::string NormalizedLanguageCode(std::string_view code);

// The language the windows show for the user's languages `preferred`, most
// wanted first, given the translations `available` (normalized codes): the
// first preferred language that is English or has a translation, by its
// language and region ("pt_BR"), else by its language alone ("de_AT" takes
// "de"; "pt" takes the one translation "pt_BR"). Nothing stands for English.
std::optional<std::string> ChooseLanguage(const std::vector<std::string>& preferred,
                                          const std::vector<std::string>& available);

// Whether `code` (normalized) is English: the windows' own texts.
bool IsEnglish(std::string_view code);

}  // namespace kolvari
