/*
 * Converts a local date and time to a FileDate number and such a number back to its calendar date.
 * Both directions go through a day count from 1970, which kFileDateEpoch shifts to the FileDate
 * origin. The two calendar helpers are inverses and count years from March, which puts the leap
 * day at a year's end.
 */
#include "analysis/file_date.h"

#include <cmath>

namespace kolvari {
namespace {

// Days between 1970-01-01 and the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    // Rounds down where plain division would round towards zero: year -1 belongs to era -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // March is month 0 here; for April, (153 * 1 + 2) / 5 gives the 31 days before it.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

// 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t kFileDateEpoch = -25569;

}  // namespace

double EncodeFileDate(const LocalDateTime& local) {
    const std::int64_t days = DaysFromCivil(local.year, local.month, local.day) - kFileDateEpoch;
    const double time =
        static_cast<double>(local.hour * 3600000 + local.minute * 60000 + local.second * 1000) /
        86400000.0;
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

CalendarDate CalendarDateOf(double fileDate) {
    // Far beyond any file's date; keeps the conversion to an integer defined.
    constexpr double kLimit = 1e15;
    // Written as a negation so that NaN fails it too and reads as day 0.
    if (!(fileDate > -kLimit && fileDate < kLimit)) {
        fileDate = 0.0;
    }
    // Truncation undoes the encoding on both sides of day 0: -1.25 gives -1, where rounding down
    // would give -2.
    const auto days = static_cast<std::int64_t>(std::trunc(fileDate));
    return CivilFromDays(days + kFileDateEpoch);
}

}  // namespace kolvari
