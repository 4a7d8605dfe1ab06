#pragma once

#include <string>

namespace kolvari {

// The calendar date of a FileDate value (its time of day ignored) as
// year/month/day: the year zero-filled to at least four digits, month and day
// without leading zeros, always "/" between them whatever the regional
// settings name: 2004/3/7, 2011/12/25, 0033/4/3. A year before year 0 gets a
// "-" before its four or more digits.
std::string FormatHeaderDate(double fileDate);

}  // namespace kolvari
