/*
 * Reads a compiled gettext catalog from memory. The first word tells the byte order, which has to
 * be set before any other word is read. The header then gives the number of messages and the
 * places of two parallel tables, in which entry i of one is the English text and entry i of the
 * other its translation. One entry that points outside the bytes makes the whole catalog fail.
 */
#include "translation/mo_catalog.h"

#include <algorithm>
#include <cstdint>

namespace kolvari {
namespace {

constexpr std::uint32_t kMagic = 0x950412deU;
constexpr std::uint32_t kSwappedMagic = 0xde120495U;

// Reads the catalog's 32-bit words in its own byte order.
class Words {
public:
    explicit Words(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> At(std::uint64_t offset) const {
        // The sum is made in 64 bits, so an offset near 2^32 cannot wrap round and pass.
        if (offset + 4 > bytes_.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(offset) + static_cast<std::size_t>(i)]);
            // Shifts make the result independent of the machine's own byte order: DE 12 04 95
            // reads as 0x950412de unswapped, and 95 04 12 DE as 0xde120495.
            value |= static_cast<std::uint32_t>(byte) << (swapped_ ? 8 * (3 - i) : 8 * i);
        }
        return value;
    }

    void SetSwapped(bool swapped) { swapped_ = swapped; }

    // The text whose length and offset stand at `entry` of a table.
    std::optional<std::string_view> Text(std::uint64_t entry) const {
        const std::optional<std::uint32_t> length = At(entry);
        const std::optional<std::uint32_t> offset = At(entry + 4);
        if (!length || !offset || std::uint64_t {*offset} + *length > bytes_.size()) {
            return std::nullopt;
        }
        return bytes_.substr(*offset, *length);
    }

private:
    // A view, not a copy: the bytes must outlive this object and the texts it returns.
    std::string_view bytes_;
    bool swapped_ = false;
};

}  // namespace

std::optional<CatalogEntries> ReadMoCatalog(std::string_view bytes) {
    Words words(bytes);
    const std::optional<std::uint32_t> magic = words.At(0);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) {
        return std::nullopt;
    }
    words.SetSwapped(*magic == kSwappedMagic);
    const std::optional<std::uint32_t> count = words.At(8);
    const std::optional<std::uint32_t> originals = words.At(12);
    const std::optional<std::uint32_t> translations = words.At(16);
    if (!count || !originals || !translations) {
        return std::nullopt;
    }
    CatalogEntries entries;
    // The count is not checked beforehand; one that is too large ends at the first entry outside
    // the bytes.
    for (std::uint64_t i = 0; i < *count; ++i) {
        // Each entry takes 8 bytes, a length and an offset; the 64-bit `i` keeps the sum from
        // overflowing.
        const std::optional<std::string_view> english = words.Text(*originals + 8 * i);
        const std::optional<std::string_view> translated = words.Text(*translations + 8 * i);
        if (!english || !translated) {
            return std::nullopt;
        }
        if (!english->empty() && !translated->empty()) {
            // The texts are copied into strings here, so the result does not depend on `bytes` any
            // longer.
            entries.emplace_back(*english, *translated);
        }
    }
    // msgfmt sorts by the English text already; a catalog from elsewhere
    // may not.
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace kolvari
