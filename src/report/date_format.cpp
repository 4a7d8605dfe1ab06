/*
 * Splits a file date into calendar parts and joins them as text, digit by digit.
 */
#include "report/date_format.h"

#include <cstdint>

#include "analysis/file_date.h"
#include "text/decimal_digits.h"

namespace kolvari {

std::string FormatHeaderDate(double fileDate) {
    const CalendarDate date = CalendarDateOf(fileDate);
    std::string text;
    std::uint64_t year = static_cast<std::uint64_t>(date.year);
    if (date.year < 0) {
        text.push_back('-');
        // The cast wrapped a negative year around 2^64; subtracting from 0 gives back its
        // magnitude, so -44 becomes "-0044".
        year = 0 - year;
    }
    text += DecimalDigits(year, 4);
    text.push_back('/');
    text += DecimalDigits(static_cast<std::uint64_t>(date.month));
    text.push_back('/');
    text += DecimalDigits(static_cast<std::uint64_t>(date.day));
    return text;
}

}  // namespace kolvari
