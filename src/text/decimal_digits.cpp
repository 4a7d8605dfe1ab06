/*
 * Turns an unsigned number into decimal text. Digits are collected lowest first and read out
 * backwards, so 42 with a minimum of 4 gives "0042".
 */
#include "text/decimal_digits.h"

namespace kolvari {

std::string DecimalDigits(WideUnsigned value, std::size_t minimumDigits) {
    char digits[40];  // 2^128 has 39 digits
    std::size_t count = 0;
    // Runs at least once, so 0 yields "0".
    do {
        digits[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    std::string text;
    if (count < minimumDigits) {
        text.assign(minimumDigits - count, '0');
    }
    while (count > 0) {
        text.push_back(digits[--count]);
    }
    return text;
}

}  // namespace kolvari
