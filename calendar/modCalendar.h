// Small stateless date helpers shared by the calendar control and the main
// window: month names and numbers, month lengths, the user's short-date
// pattern and the first-occurrence replacement that fills it in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace modCalendar {

// Entry 0 is empty; 1..12 are the English month names.
std::array<std::string, 13> MonthNames();

// The name of month 1..12; any other number is an invalid procedure call.
std::string MonthName(int16_t month);

// The month whose name equals `name` exactly (case-sensitive), or 0.
int16_t MonthNumber(std::string_view name);

// 28..31 for months 1..12, 0 for any other month number. The caller decides
// what a leap year is.
int16_t DaysInMonth(int16_t month, bool isLeapYear);

// The user's short-date pattern in d/M/y letters ("dd/MM/yyyy", "M/d/yyyy"),
// at most 24 characters long. "dd/MM/yyyy" when the system has no usable one.
std::string GetShortDateFormat();

// A strftime date format such as "%d.%m.%Y" in d/M/y letters ("dd.MM.yyyy");
// the empty text when it holds anything but day, month and year numbers and
// separators (a literal d, M or y included), or lacks one of the three.
std::string TranslateDateFormat(std::string_view strftimeFormat);

// `text` with the first occurrence of `find` replaced; an empty `find` puts
// `replacement` in front. `text` comes back unchanged when `find` is absent
// or `text` is empty.
std::string ReplaceFirst(std::string_view text, std::string_view find,
                         std::string_view replacement);

}  // namespace modCalendar
