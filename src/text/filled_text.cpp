/*
 * Builds the result in a single pass over the text, appending at each step either a value or the
 * character itself.
 */
#include "text/filled_text.h"

namespace kolvari {

std::string FilledText(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            // With two values, "%3" gives index 2: the "%" is copied below, the "3" on the next
            // round.
            if (index < values.size()) {
                filled += values.begin()[index];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

}  // namespace kolvari
