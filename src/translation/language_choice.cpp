/*
 * Picks a translation by comparing language codes as plain text. ChooseLanguage brings each
 * preferred code into normalized form and tries ever looser matches before it turns to the next
 * one. The available codes are compared as they are, so they must be normalized already.
 */
#include "translation/language_choice.h"

#include <algorithm>

namespace kolvari {
namespace {

// Without a "_", find gives npos and substr returns the whole code.
std::string_view LanguagePart(std::string_view code) { return code.substr(0, code.find('_')); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string NormalizedLanguageCode(std::string_view code) {
    code = code.substr(0, code.find_first_of(".@"));
    std::string normalized;
    bool inRegion = false;
    for (const char c : code) {
        if (c == '-' || c == '_') {
            // Only the region is kept after the language: "zh-Hant-TW" is
            // read as "zh_HANT", which no translation is named.
            if (inRegion) {
                break;
            }
            inRegion = true;
            normalized += '_';
            continue;
        }
        normalized += inRegion ? AsciiUpper(c) : AsciiLower(c);
    }
    return normalized;
}

bool IsEnglish(std::string_view code) { return LanguagePart(code) == "en"; }

std::optional<std::string> ChooseLanguage(const std::vector<std::string>& preferred,
                                          const std::vector<std::string>& available) {
    for (const std::string& wanted : preferred) {
        const std::string code = NormalizedLanguageCode(wanted);
        if (code.empty()) {
            // Nothing is left of an entry such as "" or ".UTF-8".
            continue;
        }
        if (IsEnglish(code)) {
            // English ends the search: with "en_GB" before "de", the result is nothing even if
            // "de" is available.
            return std::nullopt;
        }
        if (std::find(available.begin(), available.end(), code) != available.end()) {
            return code;
        }
        const std::string_view language = LanguagePart(code);
        if (std::find(available.begin(), available.end(), language) != available.end()) {
            return std::string(language);
        }
        const auto sameLanguage = [&](const std::string& translation) { return LanguagePart(translation) == language; };
        // Only a single candidate is taken: "zh_HANT" gets "zh_TW" if that is the one "zh"
        // translation, but with "zh_CN" beside it the choice is open and the next preferred
        // language is tried.
        if (std::count_if(available.begin(), available.end(), sameLanguage) == 1) {
            return *std::find_if(available.begin(), available.end(), sameLanguage);
        }
    }
    return std::nullopt;
}

}  // namespace kolvari
