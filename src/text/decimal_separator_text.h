#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kolvari {

// A decimal separator: one character, in one byte ("." or ",") or in the
// several bytes of a UTF-8 sequence (ps_AF's U+066B ARABIC DECIMAL SEPARATOR
// is two), always written whole.
class DecimalSeparator {
public:
    constexpr DecimalSeparator(char separator = '.') : bytes_ {separator}, size_(1) {}  // NOLINT: a char is one
    // `text` when it is one to four bytes; "." otherwise.
    constexpr explicit DecimalSeparator(std::string_view text) {
        if (text.empty() || text.size() > bytes_.size()) {
            return;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes_[i] = text[i];
        }
        size_ = static_cast<std::uint8_t>(text.size());
    }

    constexpr std::string_view Text() const { return std::string_view(bytes_.data(), size_); }
    // The bytes beyond the first: a right-aligned number counts the
    // separator as one character.
    constexpr std::size_t ExtraBytes() const { return size_ - 1u; }

    constexpr bool operator==(const DecimalSeparator& other) const { return Text() == other.Text(); }

private:
    std::array<char, 4> bytes_ {'.'};
    std::uint8_t size_ = 1;
};

}  // namespace kolvari
