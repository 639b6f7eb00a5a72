#include "calendar/modCalendar.h"

#include "platform/shell/ErrObject.h"
#include "platform/shell/RegionalSettings.h"
#include "platform/shell/Utf8.h"

namespace modCalendar {

namespace {

constexpr const char* kFallbackPattern = "dd/MM/yyyy";
constexpr size_t kMaxPatternChars = 24;

}  // namespace

std::array<std::string, 13> MonthNames() {
    return {"",        "January",  "February", "March",  "April",    "May",     "June",
            "July",    "August",   "September", "October", "November", "December"};
}

std::string MonthName(int16_t month) {
    if (month < 1 || month > 12) plat::RaiseInvalidProcedureCall();
    return MonthNames()[month];
}

int16_t MonthNumber(std::string_view name) {
    auto names = MonthNames();
    for (int16_t month = 1; month <= 12; ++month)
        if (names[month] == name) return month;
    return 0;
}

int16_t DaysInMonth(int16_t month, bool isLeapYear) {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12:
            return 31;
        case 4: case 6: case 9: case 11:
            return 30;
        case 2:
            return isLeapYear ? 29 : 28;
        default:
            return 0;
    }
}

std::string TranslateDateFormat(std::string_view format) {
    std::string pattern;
    bool day = false, month = false, year = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            // A literal d, M or y would be taken for a field when the grid
            // fills the pattern in.
            if (format[i] == 'd' || format[i] == 'M' || format[i] == 'y') return {};
            pattern += format[i];
            continue;
        }
        // A conversion: an optional '-' (no padding) or 'E'/'O' (alternative
        // digits or era) modifier, then the letter.
        if (++i == format.size()) return {};
        bool unpadded = false;
        if (format[i] == '-') {
            unpadded = true;
            if (++i == format.size()) return {};
        }
        if (format[i] == 'E' || format[i] == 'O') {
            if (++i == format.size()) return {};
        }
        switch (format[i]) {
            case 'd': pattern += unpadded ? "d" : "dd"; day = true; break;
            case 'e': pattern += "d"; day = true; break;
            case 'm': pattern += unpadded ? "M" : "MM"; month = true; break;
            case 'Y': pattern += "yyyy"; year = true; break;
            case 'y': pattern += "yy"; year = true; break;
            case 'D': pattern += "MM/dd/yy"; day = month = year = true; break;
            case 'F': pattern += "yyyy-MM-dd"; day = month = year = true; break;
            case '%': pattern += '%'; break;
            default: return {};  // names of months or weekdays, times, ...
        }
    }
    return day && month && year ? pattern : std::string();
}

std::string GetShortDateFormat() {
    std::string pattern = TranslateDateFormat(plat::RegionalShortDateFormat());
    if (pattern.empty()) return kFallbackPattern;
    return std::string(plat::utf8::TruncateChars(pattern, kMaxPatternChars));
}

std::string ReplaceFirst(std::string_view text, std::string_view find,
                         std::string_view replacement) {
    // An empty text has nothing to replace, whatever `find` is.
    if (text.empty()) return {};
    size_t position = text.find(find);
    if (position == std::string_view::npos) return std::string(text);
    std::string result(text.substr(0, position));
    result += replacement;
    result += text.substr(position + find.size());
    return result;
}

}  // namespace modCalendar
