// The language choice on any list of the system's languages (the bytes
// between zero bytes; the first word's first byte chooses the translations
// offered): the language chosen is English or one offered, normalizing a
// normalized code changes nothing, and an English first choice is English.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "argument_words.h"
#include "fuzz_check.h"
#include "translation/language_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> preferred = kolvari::fuzz::ArgumentWords(data, size);
    static const std::vector<std::string> kOffered[] = {{}, {"de"}, {"de", "fr", "pt_BR"}, {"pt_BR", "pt_PT"}};
    const std::vector<std::string>& available = kOffered[size == 0 ? 0 : data[0] % 4];
    for (const std::string& code : preferred) {
        const std::string normalized = kolvari::NormalizedLanguageCode(code);
        FUZZ_CHECK(kolvari::NormalizedLanguageCode(normalized) == normalized, "normalizing is idempotent");
    }
    const auto chosen = kolvari::ChooseLanguage(preferred, available);
    if (chosen) {
        FUZZ_CHECK(std::find(available.begin(), available.end(), *chosen) != available.end(),
                   "a language chosen is one offered");
    }
    if (!preferred.empty() && kolvari::IsEnglish(kolvari::NormalizedLanguageCode(preferred.front()))) {
        FUZZ_CHECK(!chosen.has_value(), "English first is English");
    }
    return 0;
}
