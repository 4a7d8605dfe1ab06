#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "translation/mo_catalog.h"
#include "translation/shipped_catalogs.h"
#include "translation/translation.h"

namespace kolvari {

// The template's messages, each its own translation (the build's msginit for English of
// translations/kolvari-dat-analyzer.pot), for the tests.
std::span<const ShippedCatalog> TemplateCatalogs();

namespace test {

// A text of the pseudo-language: vowels and capitals accented, about 40 %
// longer, in brackets so that a cut shows at either end. Placeholders (%1)
// and line breaks stay. Never shipped: it finds texts that would not fit.
inline std::string PseudoText(std::string_view english) {
    std::string text = "[";
    std::size_t letters = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        if (c == '%' && i + 1 < english.size() && english[i + 1] >= '1' && english[i + 1] <= '9') {
            text += english.substr(i, 2);
            ++i;
            continue;
        }
        ++letters;
        switch (c) {
        case 'a': text += "\xc3\xa1"; break;  // á
        case 'e': text += "\xc3\xa9"; break;  // é
        case 'i': text += "\xc3\xad"; break;  // í
        case 'o': text += "\xc3\xb6"; break;  // ö
        case 'u': text += "\xc3\xbc"; break;  // ü
        case 'A': text += "\xc3\x84"; break;  // Ä
        case 'E': text += "\xc3\x89"; break;  // É
        case 'O': text += "\xc3\x96"; break;  // Ö
        case 'S': text += "\xc3\x8a"; break;  // Ê
        case 'C': text += "\xc3\x87"; break;  // Ç
        case 'M': text += "\xc3\x82"; break;  // Â
        default: text += c; break;
        }
    }
    // About 40 % more, counting the brackets; each line of a text of several
    // lines gets its share at its end.
    const std::size_t extra = letters * 2 / 5 > 2 ? letters * 2 / 5 - 2 : 1;
    const auto padding = [](std::size_t count) {
        std::string letters;
        for (std::size_t i = 0; i < count; ++i) {
            letters += i % 2 == 0 ? "\xc3\x88" : "x";  // È
        }
        return letters;
    };
    if (const std::size_t lineBreak = text.find('\n'); lineBreak != std::string::npos) {
        text.insert(lineBreak, padding(extra / 2));
        text += padding(extra - extra / 2);
    } else {
        text += padding(extra);
    }
    return text + "]";
}

// Uses `translation` for the windows made while it lives, English after.
class LanguageInUse {
public:
    explicit LanguageInUse(Translation translation) { UseWindowTranslation(std::move(translation)); }
    ~LanguageInUse() { UseWindowTranslation(Translation()); }
    LanguageInUse(const LanguageInUse&) = delete;
    LanguageInUse& operator=(const LanguageInUse&) = delete;
};

// The pseudo-language of every message of the template.
inline Translation PseudoTranslation() {
    CatalogEntries entries;
    for (const ShippedCatalog& catalog : TemplateCatalogs()) {
        if (const std::optional<CatalogEntries> english = ReadMoCatalog(catalog.bytes)) {
            for (const auto& [source, same] : *english) {
                entries.emplace_back(source, PseudoText(source));
            }
        }
    }
    return Translation("qps", entries);
}

}  // namespace test
}  // namespace kolvari
