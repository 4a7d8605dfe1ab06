/*
 * Builds the file name of a kept run from its date, track, racer, time and id. ArchiveFileName
 * joins the parts with "_", which SafeNamePart never lets through, so a track or racer can't add a
 * separator of its own.
 */
#include "archive/archive_name.h"

#include "text/decimal_digits.h"
#include "text/fixed_number.h"

namespace kolvari::archive {
namespace {

bool Kept(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string Digits(int value, std::size_t width) {
    // A date outside 0..9999 is still written whole; a negative one gets a "-" that is safe too.
    if (value < 0) {
        // Widened to 64 bits before the sign is turned, since the lowest int has no positive
        // counterpart in its own type.
        return "-" + DecimalDigits(static_cast<std::uint64_t>(-static_cast<std::int64_t>(value)), width);
    }
    return DecimalDigits(static_cast<std::uint64_t>(value), width);
}

}  // namespace

std::string SafeNamePart(std::string_view text, std::size_t longest) {
    std::string part;
    for (const char c : text) {
        if (part.size() >= longest) {
            break;
        }
        if (Kept(c) || c == '-') {
            // A "-" is dropped at the start or after another one, as are other characters below.
            // "--A  b!" grows as "A", "A-", "A-b", "A-b-", and the loop at the end trims it to
            // "A-b".
            if (c == '-' && (part.empty() || part.back() == '-')) {
                continue;
            }
            part.push_back(c);
        } else if (!part.empty() && part.back() != '-') {
            part.push_back('-');
        }
    }
    // Needed also when the length limit stopped the loop just after a "-"; the part is then
    // shorter than `longest`.
    while (!part.empty() && part.back() == '-') {
        part.pop_back();
    }
    return part.empty() ? std::string("unknown") : part;
}

std::string ArchiveFileName(const LocalDateTime& date, std::string_view track, std::string_view racer,
                            std::int32_t displayedTicks, std::string_view runId, std::size_t idLength) {
    std::string name;
    name += Digits(date.year, 4) + "-" + Digits(date.month, 2) + "-" + Digits(date.day, 2);
    name += "_" + Digits(date.hour, 2) + "-" + Digits(date.minute, 2) + "-" + Digits(date.second, 2);
    name += "_" + SafeNamePart(track);
    name += "_" + SafeNamePart(racer);
    name += "_" + HundredthsText(displayedTicks);
    name += "_" + std::string(runId.substr(0, idLength));
    name += ".dat";
    return name;
}

}  // namespace kolvari::archive
