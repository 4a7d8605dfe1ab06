#include "follow/run_id.h"

#include <xxhash.h>

namespace kolvari::follow {

std::string RunIdOf(std::string_view bytes) {
    XXH128_canonical_t canonical {};
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.data(), bytes.size()));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const unsigned char byte : canonical.digest) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 15]);
    }
    return text;
}

}  // namespace kolvari::follow
