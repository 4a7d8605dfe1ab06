/*
 * Checks both directions of the date number: a local time to days with a fraction, and such a
 * number back to its calendar date.
 */
#include "analysis/file_date.h"

#include <gtest/gtest.h>

namespace kolvari {
namespace {

TEST(FileDate, EncodesDaysSince30December1899) {
    struct Case {
        LocalDateTime local;
        double expected;
    };
    // The fraction is the share of the day: 18:00 is 18 / 24 = 0.75, and noon one day after day 0
    // gives 1.5.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},
        {{1899, 12, 31, 12, 0, 0}, 1.5},
        {{1899, 12, 29, 6, 0, 0}, -1.25},  // before day 0 the time still counts away from zero
        {{1900, 3, 1, 0, 0, 0}, 61.0},     // 1900 was no leap year
        {{2004, 3, 7, 0, 0, 0}, 38053.0},
        {{2000, 2, 29, 18, 0, 0}, 36585.75},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(EncodeFileDate(c.local), c.expected) << c.local.year << "-" << c.local.month;
    }
}

TEST(FileDate, CalendarDateIgnoresTheTimeOfDay) {
    struct Case {
        double value;
        std::int64_t year;
        int month;
        int day;
    };
    // The fraction is dropped towards zero, not rounded down: -1.25 is day -1, 29 December, where
    // rounding down would give day -2. Likewise 0.999 stays on day 0, and 2958465.9 on the last
    // day of 9999.
    const Case cases[] = {
        {0.0, 1899, 12, 30},   {0.999, 1899, 12, 30}, {-1.25, 1899, 12, 29}, {38053.6, 2004, 3, 7},
        {40902.0, 2011, 12, 25}, {-693593.0, 1, 1, 1},  {2958465.9, 9999, 12, 31},
    };
    for (const Case& c : cases) {
        const CalendarDate date = CalendarDateOf(c.value);
        EXPECT_EQ(date.year, c.year) << c.value;
        EXPECT_EQ(date.month, c.month) << c.value;
        EXPECT_EQ(date.day, c.day) << c.value;
    }
}

}  // namespace
}  // namespace kolvari
