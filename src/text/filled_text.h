#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kolvari {

// `text` with its placeholders %1 to %9 replaced by the values, %1 by the
// first. A translation may put them in any order. A placeholder without a
// value and a "%" before anything else stay as they are; the values are
// not searched for placeholders themselves.
std::string FilledText(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace kolvari
