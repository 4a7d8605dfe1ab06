// The .mo catalog reader on any bytes: no read outside them, and a catalog it
// accepts holds no header entry, no empty translation, and its entries sorted
// by the English text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "translation/mo_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto entries = kolvari::ReadMoCatalog(bytes);
    if (entries) {
        for (const auto& [english, translation] : *entries) {
            FUZZ_CHECK(!english.empty(), "no header entry");
            FUZZ_CHECK(!translation.empty(), "no empty translation");
            FUZZ_CHECK(english.size() <= size && translation.size() <= size, "every text comes from the bytes");
        }
        FUZZ_CHECK(std::is_sorted(entries->begin(), entries->end(),
                                  [](const auto& a, const auto& b) { return a.first < b.first; }),
                   "sorted by the English text");
    }
    return 0;
}
