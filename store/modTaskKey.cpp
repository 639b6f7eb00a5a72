#include "store/modTaskKey.h"

#include <cstdlib>

namespace modTaskKey {

namespace {
// At least two digits after the sign, as a "00" number format writes them.
std::string TwoDigits(int16_t value) {
    int magnitude = std::abs(static_cast<int>(value));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}
}  // namespace

std::string TaskKey(int16_t day, int16_t month, int16_t year, int16_t hour) {
    return DayKey(day, month, year) + TwoDigits(hour);
}

std::string DayKey(int16_t day, int16_t month, int16_t year) {
    return TwoDigits(day) + TwoDigits(month) + std::to_string(year);
}

}  // namespace modTaskKey
