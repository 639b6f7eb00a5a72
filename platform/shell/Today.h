// The one source of today's date: ZELTOTASK_TODAY=YYYY-MM-DD when it is set
// and valid, otherwise the system clock's local date. Tests set it directly.
#pragma once

#include <optional>
#include <string_view>

namespace plat {

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

CivilDate Today();

// Tests pin today's date; std::nullopt goes back to the environment and clock.
void SetToday(std::optional<CivilDate> date);

// Parses "YYYY-MM-DD" into a real calendar date; anything else is nullopt.
std::optional<CivilDate> ParseIsoDate(std::string_view text);

}  // namespace plat
