/*
 * Compares texts byte by byte after lowering A to Z; the length check comes first because
 * std::equal relies on it.
 */
#include "text/ascii_case.h"

#include <algorithm>

namespace kolvari {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace kolvari
