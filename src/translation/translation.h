#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "translation/mo_catalog.h"

namespace kolvari {

// The windows' texts in one language: each English text marked N_ looked up
// in a catalog. English has no catalog and gives every text back unchanged,
// so an English window is the window as written.
class Translation {
public:
    // English.
    Translation() = default;
    // The texts of `entries` (UTF-8), for the language `code`.
    Translation(std::string code, const CatalogEntries& entries);

    // The shipped translation of `code` (normalized, such as "de" or
    // "pt_BR"); nothing when none is shipped.
    static std::optional<Translation> Shipped(std::string_view code);

    // The language's code; empty for English.
    const std::string& Language() const { return language_; }

    // The translation of `english` as the windows' 8-bit text (the system's
    // encoding: UTF-8, or the ANSI code page on Windows); `english` itself
    // when the catalog has none. The pointer lives as long as the translation.
    const char* Text(const char* english) const;
    // The same in UTF-8, for the texts inside the pictures.
    std::string Utf8(const char* english) const;

private:
    struct Entry {
        std::string english;
        std::string utf8;
        std::string text;  // the windows' 8-bit form
    };
    const Entry* Find(std::string_view english) const;

    std::string language_;
    std::vector<Entry> entries_;  // sorted by english
};

// The codes of the shipped translations, sorted ("de", "es", ...).
std::vector<std::string> ShippedLanguages();

// The translation the windows show, one for the whole program: chosen at
// start, before the first window opens. English until then.
const Translation& WindowTranslation();
void UseWindowTranslation(Translation translation);

// The window's text for the marked English text `english`.
inline const char* Tr(const char* english) { return WindowTranslation().Text(english); }

}  // namespace kolvari
