/*
 * Serves the window texts from a vector sorted by English text, built once from a catalog and
 * searched by halving. One program-wide object holds the translation in use, and the free
 * functions read or replace it. Replacing it frees the strings behind pointers that Text gave out
 * earlier, so the choice must come before a window keeps one.
 */
#include "translation/translation.h"

#include <algorithm>
#include <utility>

#include "platform/system_text.h"
#include "translation/shipped_catalogs.h"

namespace kolvari {

Translation::Translation(std::string code, const CatalogEntries& entries) : language_(std::move(code)) {
    entries_.reserve(entries.size());
    for (const auto& [english, utf8] : entries) {
        entries_.push_back({english, utf8, Utf8AsSystemText(utf8)});
    }
    // Find relies on this order, so both must compare `english` in the same way.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.english < b.english; });
}

std::optional<Translation> Translation::Shipped(std::string_view code) {
    for (const ShippedCatalog& catalog : ShippedCatalogs()) {
        if (catalog.language == code) {
            // A catalog that yields no entries object is passed over like one in another language.
            if (const std::optional<CatalogEntries> entries = ReadMoCatalog(catalog.bytes)) {
                return Translation(std::string(code), *entries);
            }
        }
    }
    return std::nullopt;
}

const Translation::Entry* Translation::Find(std::string_view english) const {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), english,
                                        [](const Entry& entry, std::string_view text) { return entry.english < text; });
    // lower_bound gives the first entry not below `english`, which may be another text, hence the
    // equality test.
    return found != entries_.end() && found->english == english ? &*found : nullptr;
}

const char* Translation::Text(const char* english) const {
    const Entry* entry = Find(english);
    return entry != nullptr ? entry->text.c_str() : english;
}

std::string Translation::Utf8(const char* english) const {
    const Entry* entry = Find(english);
    return entry != nullptr ? entry->utf8 : std::string(english);
}

std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> codes;
    for (const ShippedCatalog& catalog : ShippedCatalogs()) {
        codes.emplace_back(catalog.language);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

namespace {

Translation& CurrentTranslation() {
    static Translation translation;
    return translation;
}

}  // namespace

const Translation& WindowTranslation() { return CurrentTranslation(); }

void UseWindowTranslation(Translation translation) { CurrentTranslation() = std::move(translation); }

}  // namespace kolvari
