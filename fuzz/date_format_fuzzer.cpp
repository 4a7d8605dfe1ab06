// The report's date against a reference that walks the calendar year by
// year and month by month within 400-year cycles (the Gregorian calendar
// repeats every 146097 days).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "byte_cursor.h"
#include "fuzz_check.h"
#include "report/date_format.h"

namespace {

bool IsLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInYear(std::int64_t year) { return IsLeap(year) ? 366 : 365; }

int DaysInMonth(std::int64_t year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1 January of year 0 to 30 December 1899, the file date's day 0.
std::int64_t FileDateEpoch() {
    std::int64_t days = 0;
    for (std::int64_t year = 0; year < 1899; ++year) {
        days += DaysInYear(year);
    }
    return days + 363;
}

std::string ReferenceDate(double fileDate) {
    if (!(fileDate > -1e15 && fileDate < 1e15)) {
        fileDate = 0.0;
    }
    static const std::int64_t epoch = FileDateEpoch();
    const std::int64_t days = static_cast<std::int64_t>(std::trunc(fileDate)) + epoch;
    std::int64_t cycles = days / 146097;
    std::int64_t rest = days % 146097;
    if (rest < 0) {
        rest += 146097;
        --cycles;
    }
    std::int64_t year = 0;
    while (rest >= DaysInYear(year)) {
        rest -= DaysInYear(year);
        ++year;
    }
    int month = 1;
    while (rest >= DaysInMonth(year, month)) {
        rest -= DaysInMonth(year, month);
        ++month;
    }
    year += 400 * cycles;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%04llu/%d/%d", year < 0 ? "-" : "",
                  static_cast<unsigned long long>(year < 0 ? -year : year), month,
                  static_cast<int>(rest) + 1);
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kolvari::fuzz::ByteCursor cursor(data, size);
    const auto mode = cursor.Take<std::uint8_t>();
    double fileDate = 0.0;
    if ((mode & 1) != 0) {
        // Any bit pattern: NaN, infinities, far beyond any file's date.
        fileDate = std::bit_cast<double>(cursor.Take<std::uint64_t>());
    } else {
        // A day with a time of day, the dates files have.
        const auto day = cursor.Take<std::int32_t>();
        const auto time = cursor.Take<std::uint16_t>();
        fileDate = static_cast<double>(day) + (day < 0 ? -1.0 : 1.0) * time / 65536.0;
    }
    FUZZ_CHECK(kolvari::FormatHeaderDate(fileDate) == ReferenceDate(fileDate), "FormatHeaderDate");
    return 0;
}
