#pragma once

#include <cstdint>
#include <string>

namespace kolvari {

// One value of a table row (CSV, JSON Lines), as text that needs no locale
// to read.
struct TableField {
    enum class Kind {
        Text,         // a string
        Number,       // a number in JSON's grammar: 12.50, -3, 0.1, 1e-05
        NonFinite,    // "inf", "-inf" or "nan": a number JSON has no form for
        Absent,       // no value: a failed load, a race without a checkpoint
    };
    Kind kind = Kind::Absent;
    std::string text;

    bool operator==(const TableField&) const = default;
};

// A string.
TableField TextField(std::string text);

// A number already written in JSON's grammar ("12.50").
TableField NumberField(std::string text);

// A whole number.
TableField WholeField(std::int64_t value);

// A float32 or a double as its shortest text (ShortestText): a number, or a
// non-finite value.
TableField ShortestField(float value);
TableField ShortestField(double value);

}  // namespace kolvari
