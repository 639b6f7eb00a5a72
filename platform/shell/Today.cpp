#include "platform/shell/Today.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace plat {

namespace {
std::optional<CivilDate> g_pinnedToday;
bool g_reportedBadEnvironment = false;

std::optional<CivilDate> FromEnvironment() {
    const char* text = std::getenv("ZELTOTASK_TODAY");
    if (text == nullptr || *text == '\0') return std::nullopt;
    auto date = ParseIsoDate(text);
    if (!date && !g_reportedBadEnvironment) {
        g_reportedBadEnvironment = true;
        std::fprintf(stderr, "ZeltoTask: ignoring ZELTOTASK_TODAY=%s (expected YYYY-MM-DD)\n", text);
    }
    return date;
}

CivilDate FromSystemClock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
}  // namespace

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 1 || month < 1 || day < 1) return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                    std::chrono::day(unsigned(day))};
    if (!ymd.ok()) return std::nullopt;
    return CivilDate{year, month, day};
}

CivilDate Today() {
    if (g_pinnedToday) return *g_pinnedToday;
    if (auto date = FromEnvironment()) return *date;
    return FromSystemClock();
}

void SetToday(std::optional<CivilDate> date) { g_pinnedToday = date; }

}  // namespace plat
