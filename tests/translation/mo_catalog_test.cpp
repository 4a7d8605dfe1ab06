#include "translation/mo_catalog.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/pseudo_translation.h"

namespace kolvari {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A catalog as msgfmt lays it out: header, the two tables, then the texts,
// each ending in a null; in either byte order.
std::string MoBytes(const Pairs& pairs, bool bigEndian = false) {
    std::string bytes;
    const auto word = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
            bytes.push_back(static_cast<char>((value >> shift) & 0xFFU));
        }
    };
    const auto count = static_cast<std::uint32_t>(pairs.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    word(0x950412deU);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);  // no hash table
    word(0);
    std::uint32_t offset = translations + 8 * count;
    std::string texts;
    for (int table = 0; table < 2; ++table) {
        for (const auto& [english, translated] : pairs) {
            const std::string& text = table == 0 ? english : translated;
            word(static_cast<std::uint32_t>(text.size()));
            word(offset);
            texts += text;
            texts.push_back('\0');
            offset += static_cast<std::uint32_t>(text.size() + 1);
        }
    }
    return bytes + texts;
}

TEST(MoCatalogTest, ReadsTheMessagesInEitherByteOrderSortedWithoutTheHeader) {
    const Pairs pairs = {{"", "Content-Type: text/plain; charset=UTF-8\n"},
                         {"Save...", "Speichern..."},
                         {"Clear", "Leeren"},
                         {"Exit", ""}};  // untranslated: left out
    const CatalogEntries expected = {{"Clear", "Leeren"}, {"Save...", "Speichern..."}};
    EXPECT_EQ(ReadMoCatalog(MoBytes(pairs)), expected);
    EXPECT_EQ(ReadMoCatalog(MoBytes(pairs, true)), expected);
}

TEST(MoCatalogTest, ABadCatalogIsRefusedWhole) {
    const std::string good = MoBytes({{"Clear", "Leeren"}});
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string textOutside = good;
    textOutside[28 + 4] = '\x7f';  // the first text's offset beyond the end
    const std::string cases[] = {
        std::string(),
        good.substr(0, 19),                 // the header cut short
        good.substr(0, good.size() - 4),    // the last text cut short
        badMagic,
        textOutside,
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(ReadMoCatalog(bytes), std::nullopt) << bytes.size();
    }
}

TEST(MoCatalogTest, ReadsWhatMsgfmtWrites) {
    // The build's catalog of the template, each message its own translation.
    ASSERT_EQ(TemplateCatalogs().size(), 1U);
    const std::optional<CatalogEntries> entries = ReadMoCatalog(TemplateCatalogs()[0].bytes);
    ASSERT_TRUE(entries);
    EXPECT_GT(entries->size(), 50U);
    for (const auto& [english, translated] : *entries) {
        EXPECT_EQ(english, translated);
    }
}

}  // namespace
}  // namespace kolvari
