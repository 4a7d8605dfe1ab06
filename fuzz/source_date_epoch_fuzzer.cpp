// The league page's SOURCE_DATE_EPOCH, read by the same functions the
// program uses: a value is taken exactly when it is 1 to 18 digits (never
// beyond a long long), a taken value is that number, anything else set is a
// usage error, and the page's date of a taken value is well formed.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "league/page_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An environment value ends at its first NUL.
    const std::string value(reinterpret_cast<const char*>(data), size);
    const std::string text = value.substr(0, value.find('\0'));
    bool digits = !text.empty() && text.size() <= 18;
    for (const char c : text) {
        digits = digits && c >= '0' && c <= '9';
    }
    constexpr long long kNow = 1234567890;
    const bool malformed = kolvari::league::SourceDateEpochIsMalformed(text.c_str());
    const long long seconds = kolvari::league::MadeAtSeconds(text.c_str(), kNow);
    if (text.empty()) {
        FUZZ_CHECK(!malformed && seconds == kNow, "an empty value is unset");
        return 0;
    }
    FUZZ_CHECK(malformed == !digits, "taken exactly when it is digits within range");
    if (!digits) {
        FUZZ_CHECK(seconds == kNow, "a value not taken leaves the clock's time");
        return 0;
    }
    long long expected = -1;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), expected);
    FUZZ_CHECK(parsed.ec == std::errc() && parsed.ptr == text.data() + text.size(), "digits read whole");
    FUZZ_CHECK(seconds == expected, "a taken value gives that number");
    const kolvari::league::PageFacts facts = kolvari::league::MadeAt(seconds);
    FUZZ_CHECK(facts.madeAt.size() >= 20 && facts.madeAt.ends_with(" UTC"), "the page's date");
    FUZZ_CHECK(facts.madeAtMachine.size() >= 17 && facts.madeAtMachine.back() == 'Z', "the machine date");
    return 0;
}
