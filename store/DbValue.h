// One field value of a result row, as the database delivered it, with the two
// conversions the program's callers need: to text and to a 16-bit integer.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

class DbValue {
public:
    // Empty (SQL NULL), integer, real, or text (blobs arrive as their bytes).
    using Storage = std::variant<std::monostate, int64_t, double, std::string>;

    DbValue() = default;
    explicit DbValue(Storage value) : value_(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

    // The value as text: numbers in plain decimal, NULL as the empty text.
    std::string Text() const;

    // The value as a signed 16-bit integer. Fractions round half to even. A
    // NULL, a text that is not a decimal number, or a value outside -32768..32767
    // raises a type-mismatch error object.
    int16_t Int16() const;

private:
    Storage value_;
};
