#include "store/DbValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/shell/ErrObject.h"

namespace {

// Same number as the engine's own "datatype mismatch", so every store error
// code is one of the engine's result codes.
constexpr int32_t kMismatch = 20;

[[noreturn]] void RaiseMismatch(const std::string& why) {
    plat::RaiseError(kMismatch, "DbValue", "Type mismatch: " + why);
}

int16_t FromWhole(double rounded, const std::string& shown) {
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
        RaiseMismatch("'" + shown + "' is outside the 16-bit range");
    return static_cast<int16_t>(rounded);
}

// A decimal number, optionally signed and surrounded by blanks, with an
// optional fraction or exponent. Hexadecimal, "inf", "nan" and anything
// trailing are refused.
int16_t FromText(const std::string& text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars would take "inf" and "nan"; a number starts with a digit or point.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.'))
        RaiseMismatch("'" + text + "' is not a number");
    double number = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), number);
    if (error == std::errc::result_out_of_range)
        RaiseMismatch("'" + text + "' is outside the 16-bit range");
    if (error != std::errc() || end != s.data() + s.size())
        RaiseMismatch("'" + text + "' is not a number");
    if (negative) number = -number;
    return FromWhole(std::nearbyint(number), text);
}

std::string RealText(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string DbValue::Text() const {
    if (auto* i = std::get_if<int64_t>(&value_)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value_)) return RealText(*d);
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    return {};
}

int16_t DbValue::Int16() const {
    if (auto* i = std::get_if<int64_t>(&value_)) {
        if (*i < std::numeric_limits<int16_t>::min() || *i > std::numeric_limits<int16_t>::max())
            RaiseMismatch("'" + std::to_string(*i) + "' is outside the 16-bit range");
        return static_cast<int16_t>(*i);
    }
    if (auto* d = std::get_if<double>(&value_)) return FromWhole(std::nearbyint(*d), RealText(*d));
    if (auto* s = std::get_if<std::string>(&value_)) return FromText(*s);
    RaiseMismatch("the value is empty");
}
