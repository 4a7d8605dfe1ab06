#pragma once

#include <span>
#include <string_view>

namespace kolvari {

// A compiled catalog built into the program: translations/CODE.po through
// msgfmt, as bytes.
struct ShippedCatalog {
    std::string_view language;  // "de", "pt_BR", ...
    std::string_view bytes;
};

// Every catalog the build found in translations/, by language code. The
// build writes their definition.
std::span<const ShippedCatalog> ShippedCatalogs();

}  // namespace kolvari
