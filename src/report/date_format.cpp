#include "report/date_format.h"

#include <cstddef>
#include <cstdint>

#include "analysis/file_date.h"

namespace kolvari {
namespace {

void AppendDecimal(std::string& text, std::uint64_t value, std::size_t minimumDigits) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    if (digits.size() < minimumDigits) {
        digits.insert(0, minimumDigits - digits.size(), '0');
    }
    text += digits;
}

}  // namespace

std::string FormatHeaderDate(double fileDate) {
    const CalendarDate date = CalendarDateOf(fileDate);
    std::string text;
    std::uint64_t year = static_cast<std::uint64_t>(date.year);
    if (date.year < 0) {
        text.push_back('-');
        year = 0 - year;
    }
    AppendDecimal(text, year, 4);
    text.push_back('/');
    AppendDecimal(text, static_cast<std::uint64_t>(date.month), 1);
    text.push_back('/');
    AppendDecimal(text, static_cast<std::uint64_t>(date.day), 1);
    return text;
}

}  // namespace kolvari
