// Date utilities: month names and numbers, month lengths, the short-date
// pattern from the locale, and the first-occurrence replacement.
#include <gtest/gtest.h>

#include "calendar/modCalendar.h"
#include "platform/shell/ErrObject.h"
#include "platform/shell/RegionalSettings.h"

namespace {

TEST(MonthNames, NameAndNumberAreInverseAndExact) {
    auto names = modCalendar::MonthNames();
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "January");
    EXPECT_EQ(modCalendar::MonthName(12), "December");
    for (int16_t month = 1; month <= 12; ++month)
        EXPECT_EQ(modCalendar::MonthName(modCalendar::MonthNumber(names[month])), names[month]);

    struct {
        const char* name;
        int16_t number;
    } cases[] = {{"March", 3}, {"September", 9}, {"march", 0}, {"MARCH", 0}, {"", 0},
                 {" March", 0}, {"March ", 0},  {"Mar", 0},   {"Maret", 0}};
    for (auto& c : cases) EXPECT_EQ(modCalendar::MonthNumber(c.name), c.number) << c.name;
}

TEST(MonthNames, NumberOutsideTheYearIsAnInvalidProcedureCall) {
    for (int16_t month : {0, 13, -1}) {
        try {
            modCalendar::MonthName(month);
            ADD_FAILURE() << month;
        } catch (const plat::ErrObject& e) {
            EXPECT_EQ(e.Number(), plat::kErrInvalidProcedureCall);
        }
    }
}

TEST(DaysInMonth, FollowsTheMonthAndTheCallersLeapFlag) {
    struct {
        int16_t month;
        bool leap;
        int16_t days;
    } cases[] = {{1, false, 31}, {2, false, 28}, {2, true, 29}, {4, true, 30},  {9, false, 30},
                 {12, true, 31}, {7, false, 31}, {0, false, 0}, {0, true, 0},   {13, false, 0},
                 {13, true, 0},  {-2, true, 0}};
    for (auto& c : cases)
        EXPECT_EQ(modCalendar::DaysInMonth(c.month, c.leap), c.days) << c.month << " " << c.leap;
}

TEST(ReplaceFirst, ReplacesOnlyTheFirstOccurrence) {
    struct {
        const char *text, *find, *replacement, *result;
    } cases[] = {
        {"dd/MM/yyyy", "dd", "01", "01/MM/yyyy"},
        {"M/d/yyyy", "M", "3", "3/d/yyyy"},
        {"d.M.yyyy", "yyyy", "2009", "d.M.2009"},
        {"abc", "", "X", "Xabc"},
        {"yy-yy", "yy", "09", "09-yy"},
        {"dd/MM/yyyy", "ddd", "01", "dd/MM/yyyy"},  // absent: unchanged
        {"", "", "X", ""},
        {"", "d", "X", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(modCalendar::ReplaceFirst(c.text, c.find, c.replacement), c.result)
            << c.text << " / " << c.find;
}

TEST(ShortDateFormat, LocaleFormatsTranslateToDayMonthYearLetters) {
    struct {
        const char *strftime, *pattern;  // "" = not usable
    } cases[] = {
        {"%m/%d/%y", "MM/dd/yy"},       {"%d/%m/%Y", "dd/MM/yyyy"},
        {"%d.%m.%Y", "dd.MM.yyyy"},     {"%e.%m.%Y", "d.MM.yyyy"},
        {"%D", "MM/dd/yy"},             {"%F", "yyyy-MM-dd"},
        {"%Y-%m-%d", "yyyy-MM-dd"},     {"%Y. %m. %d.", "yyyy. MM. dd."},
        {"%-d/%-m/%Y", "d/M/yyyy"},     {"%d/%m/%Ey", "dd/MM/yy"},
        {"%Y年%m月%d日", "yyyy年MM月dd日"},
        {"%a %d %b %Y", ""},            {"%m/%d", ""},
        {"%d de %m de %Y", ""},         {"", ""},
        {"%", ""},                      {"%d/%m/%", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(modCalendar::TranslateDateFormat(c.strftime), c.pattern) << c.strftime;
}

TEST(ShortDateFormat, ComesFromTheRegionalSettingsCutTo24Characters) {
    struct {
        const char *regional, *pattern;
    } cases[] = {
        {"%d/%m/%Y", "dd/MM/yyyy"},
        {"%m/%d/%y", "MM/dd/yy"},
        {"", "dd/MM/yyyy"},            // nothing known: the fixed pattern
        {"%b %d, %Y", "dd/MM/yyyy"},   // month names cannot be filled in
        {"%D %D %D", "MM/dd/yy MM/dd/yy MM/dd/"},
        {"%Y年%m月%d日 / %Y年%m月%d日", "yyyy年MM月dd日 / yyyy年MM月dd"},  // characters, not bytes
    };
    for (auto& c : cases) {
        plat::SetRegionalShortDateFormat(c.regional);
        EXPECT_EQ(modCalendar::GetShortDateFormat(), c.pattern) << c.regional;
    }
    plat::SetRegionalShortDateFormat(std::nullopt);
}

}  // namespace
