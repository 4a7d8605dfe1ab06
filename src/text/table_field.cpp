/*
 * Pairs each value's text with the kind that tells a table writer how to put it down.
 */
#include "text/table_field.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "text/shortest_number.h"

namespace kolvari {

TableField TextField(std::string text) { return {TableField::Kind::Text, std::move(text)}; }

TableField NumberField(std::string text) { return {TableField::Kind::Number, std::move(text)}; }

TableField WholeField(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters.
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
    return NumberField(std::string(digits, result.ptr));
}

TableField ShortestField(float value) {
    return {std::isfinite(value) ? TableField::Kind::Number : TableField::Kind::NonFinite, ShortestText(value)};
}

// Kept apart from the float overload, which would otherwise widen its value: 0.1f would be written
// as 0.10000000149011612.
TableField ShortestField(double value) {
    return {std::isfinite(value) ? TableField::Kind::Number : TableField::Kind::NonFinite, ShortestText(value)};
}

}  // namespace kolvari
