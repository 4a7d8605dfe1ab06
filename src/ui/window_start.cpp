#include "ui/window_start.h"

#include "translation/translation.h"
#include "ui/window_language.h"

namespace kolvari {

std::optional<StartUpMessage> BeginWindowStart(const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& systemLanguages,
                                               OptionSpelling spelling) {
    const StartUpOptions options = ParseStartUpOptions(arguments, spelling);
    // The language first: the help and a usage error are in it, too.
    UseWindowTranslation(ChosenTranslation(options.language, systemLanguages));
    return StartUpMessageFor(options, spelling);
}

}  // namespace kolvari
