/*
 * Turns a moment in seconds into the two UTC texts a page carries, and picks which moment that is.
 * MadeAtSeconds() reads the environment and the clock, the overload with arguments decides between
 * them, and MadeAt splits a moment into a date and a time of day. No state is shared, so fixed
 * arguments give the same text on each call.
 */
#include "league/page_facts.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/decimal_digits.h"

namespace kolvari::league {
namespace {

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The proleptic Gregorian date of a day counted from 1970-01-01 (days may be negative).
CivilDate CivilFromDays(std::int64_t days) {
    // Counts from 0000-03-01 instead: a year that starts in March has its leap day last, so month
    // lengths need no leap case. Day 0 becomes 719468, which is day 135080 of era 4, year 369 of
    // it, day 306 of that year, and comes out as 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<std::uint64_t>(days - era * 146097);
    const std::uint64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<unsigned>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

}  // namespace

PageFacts MadeAt(long long seconds) {
    constexpr long long kDay = 86400;
    long long days = seconds / kDay;
    long long inDay = seconds % kDay;
    // Division rounds toward zero, so a moment before 1970 can leave a negative remainder: -1
    // becomes second 86399 of day -1, which is 1969-12-31 23:59.
    if (inDay < 0) {
        inDay += kDay;
        --days;
    }
    const CivilDate date = CivilFromDays(days);
    const std::string day = (date.year < 0 ? "-" : "") +
                            DecimalDigits(static_cast<std::uint64_t>(date.year < 0 ? -date.year : date.year), 4) +
                            "-" + DecimalDigits(date.month, 2) + "-" + DecimalDigits(date.day, 2);
    const std::string time = DecimalDigits(static_cast<std::uint64_t>(inDay / 3600), 2) + ":" +
                             DecimalDigits(static_cast<std::uint64_t>(inDay / 60 % 60), 2);
    PageFacts facts;
    facts.madeAt = day + " " + time + " UTC";
    facts.madeAtMachine = day + "T" + time + "Z";
    return facts;
}

// Unset and empty both count as not asked for, hence not malformed; a sign or a space is
// malformed.
bool SourceDateEpochIsMalformed(const char* sourceDateEpoch) {
    if (sourceDateEpoch == nullptr || *sourceDateEpoch == '\0') {
        return false;
    }
    const std::string_view text(sourceDateEpoch);
    // Up to 18 digits: never beyond a long long.
    return text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

long long MadeAtSeconds(const char* sourceDateEpoch, long long now) {
    if (sourceDateEpoch == nullptr || *sourceDateEpoch == '\0' || SourceDateEpochIsMalformed(sourceDateEpoch)) {
        return now;
    }
    const std::string_view text(sourceDateEpoch);
    // Cannot overflow: the check above lets through at most 18 digits.
    long long seconds = 0;
    for (const char c : text) {
        seconds = seconds * 10 + (c - '0');
    }
    return seconds;
}

long long MadeAtSeconds() {
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return MadeAtSeconds(std::getenv("SOURCE_DATE_EPOCH"), now);
}

}  // namespace kolvari::league
