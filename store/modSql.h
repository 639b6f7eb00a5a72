// Every SQL statement the program runs, each built by one function from fixed
// pieces and the caller's values. No other SQL is ever built from user text:
// every text placed inside quotes goes through QuoteText.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace modSql {

// The text with each apostrophe doubled, so that inside single quotes the
// engine stores exactly the text as typed.
std::string QuoteText(std::string_view text);

// The special dates of a month: rows of that year and rows for every year.
std::string SelectSpecialDates(int16_t month, int16_t year);

// The notes of one day, by the eight-character day key.
std::string SelectDayTasks(std::string_view dayKey);

// Saving a note: the hour's row is deleted, then inserted afresh.
std::string DeleteTask(std::string_view taskKey);
std::string InsertTask(std::string_view taskKey, std::string_view note);

// Settings in SkinConfig: every row is read, only row 1 is written.
std::string SelectSkinConfig();
std::string UpdateSelectedSkin(std::string_view skinName);
std::string UpdateLeftPosition(int16_t left);
std::string UpdateTopPosition(int16_t top);

}  // namespace modSql
