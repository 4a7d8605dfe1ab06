#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvari {

// The messages of a compiled gettext catalog (.mo, as msgfmt writes it):
// each English text with its translation, UTF-8, sorted by the English text.
// The header entry (empty text), fuzzy-free by msgfmt, is left out, and so is
// an empty translation.
using CatalogEntries = std::vector<std::pair<std::string, std::string>>;

// Nothing when `bytes` is not a well-formed catalog: a bad magic number, a
// table or a text outside the bytes.
std::optional<CatalogEntries> ReadMoCatalog(std::string_view bytes);

}  // namespace kolvari
