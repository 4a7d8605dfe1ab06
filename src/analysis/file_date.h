#pragma once

#include <cstdint>

#include "platform/local_date_time.h"

namespace kolvari {

// The date-time format of FileDate: whole days since 30 December 1899 with the
// time of day as fraction; before that day the days are negative and the time
// of day still counts away from zero (-1.25 is 29 December 1899, 06:00).
double EncodeFileDate(const LocalDateTime& local);

struct CalendarDate {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
};

// The calendar date of a FileDate value; its time of day is ignored.
CalendarDate CalendarDateOf(double fileDate);

}  // namespace kolvari
