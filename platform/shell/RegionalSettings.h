// The user's regional settings as the system keeps them.
#pragma once

#include <optional>
#include <string>

namespace plat {

// The short-date format of the user's locale (LC_TIME), in strftime letters,
// for example "%d/%m/%Y". Empty when the system has none.
std::string RegionalShortDateFormat();

// Tests pin the format; std::nullopt reads the locale again.
void SetRegionalShortDateFormat(std::optional<std::string> format);

}  // namespace plat
