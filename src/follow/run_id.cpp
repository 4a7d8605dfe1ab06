/*
 * Hashes a file's bytes into the text that identifies a run by content: 16 digest bytes, two hex
 * digits each, in an order that does not depend on the machine.
 */
#include "follow/run_id.h"

#include <xxhash.h>

#include "text/hex_digits.h"

namespace kolvari::follow {

std::string RunIdOf(std::string_view bytes) {
    XXH128_canonical_t canonical {};
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.data(), bytes.size()));
    std::string text;
    text.reserve(32);
    for (const unsigned char byte : canonical.digest) {
        AppendHexByte(text, byte);
    }
    return text;
}

}  // namespace kolvari::follow
