// Keys of the notes in TaskTable: ddmmyyyyhh for one hour of one day, and its
// first eight characters, ddmmyyyy, for the whole day. Callers holding a month
// name convert it with MonthNumber first.
#pragma once

#include <cstdint>
#include <string>

namespace modTaskKey {

// Day, month and hour as at least two digits, the year in plain decimal:
// (5, 12, 2009, 23) gives "0512200923".
std::string TaskKey(int16_t day, int16_t month, int16_t year, int16_t hour);

// The first eight characters of every task key of that day: "05122009".
std::string DayKey(int16_t day, int16_t month, int16_t year);

}  // namespace modTaskKey
