// The stored data: file paths, statement texts, task keys, notes that come
// back byte for byte, and the shipped holiday table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "platform/shell/AppFolder.h"
#include "store/DbConnection.h"
#include "store/modDbPath.h"
#include "store/modSql.h"
#include "store/modTaskKey.h"
#include "tests/store/StoreFixture.h"

namespace {

TEST(DbPath, FollowsTheApplicationFolderOnEveryCall) {
    plat::SetAppFolder("/opt/zelto");
    EXPECT_EQ(modDbPath::GetCalendarDbPath(), "/opt/zelto/ZeltoCalendar.db");
    EXPECT_EQ(modDbPath::GetTaskDbPath(), "/opt/zelto/ZeltoTask.dll");
    plat::SetAppFolder("/home/ana/zelto/");
    EXPECT_EQ(modDbPath::GetTaskDbPath(), "/home/ana/zelto/ZeltoTask.dll");
    plat::SetAppFolder(std::nullopt);
}

TEST(Statements, AreBuiltCharacterForCharacter) {
    struct {
        std::string built, expected;
    } cases[] = {
        {modSql::SelectSpecialDates(12, 2009),
         "SELECT * FROM SpecialDate WHERE Month = '12' AND (Year = '2009' OR Year = 0) "
         "ORDER BY DateStart"},
        {modSql::SelectSpecialDates(3, 2009),
         "SELECT * FROM SpecialDate WHERE Month = '3' AND (Year = '2009' OR Year = 0) "
         "ORDER BY DateStart"},
        {modSql::SelectDayTasks("05122009"),
         "SELECT * FROM TaskTable WHERE SUBSTR(TaskID, 1, 8) = '05122009'"},
        {modSql::DeleteTask("0512200923"), "DELETE FROM TaskTable WHERE TaskID = '0512200923'"},
        {modSql::InsertTask("0512200923", "Ana's party"),
         "INSERT INTO TaskTable VALUES ('0512200923', 'Ana''s party')"},
        {modSql::SelectSkinConfig(), "SELECT * FROM SkinConfig"},
        {modSql::UpdateSelectedSkin("O'Brien"),
         "UPDATE SkinConfig SET SelectedSkin = 'O''Brien' WHERE ID=1"},
        {modSql::UpdateLeftPosition(-150), "UPDATE SkinConfig SET LeftPosition = '-150' WHERE ID=1"},
        {modSql::UpdateTopPosition(32767), "UPDATE SkinConfig SET TopPosition = '32767' WHERE ID=1"},
        {modSql::QuoteText("''x'"), "''''x''"},
    };
    for (auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(TaskKey, IsDayMonthYearHourWithTwoDigitParts) {
    struct {
        int16_t day, month, year, hour;
        const char* key;
    } cases[] = {
        {5, 12, 2009, 0, "0512200900"},
        {5, 12, 2009, 23, "0512200923"},
        {31, 1, 2006, 9, "3101200609"},
        {1, 0, 2011, 12, "0100201112"},  // a month name MonthNumber did not know
    };
    for (auto& c : cases) {
        EXPECT_EQ(modTaskKey::TaskKey(c.day, c.month, c.year, c.hour), c.key);
        EXPECT_EQ(modTaskKey::DayKey(c.day, c.month, c.year), std::string(c.key, 8));
    }
}

class StoredNotes : public StoreTest {
protected:
    void Save(const std::string& key, const std::string& note) {
        DbConnection connection;
        connection.OpenFile(modDbPath::GetTaskDbPath());
        connection.PrepareConnection("");
        connection.Query(modSql::DeleteTask(key)).Run();
        connection.Query(modSql::InsertTask(key, note)).Run();
    }

    std::map<std::string, std::string> LoadDay(const std::string& dayKey) {
        DbConnection connection;
        connection.OpenFile(modDbPath::GetTaskDbPath());
        connection.PrepareConnection("");
        DbResultSet rows = connection.Query(modSql::SelectDayTasks(dayKey));
        std::map<std::string, std::string> notes;
        while (!rows.NextRow(1))
            notes[rows.Field("TaskID", true).Text()] = rows.Field("TaskDescription", true).Text();
        return notes;
    }
};

TEST_F(StoredNotes, DayKeySelectsEveryHourOfThatDayOnly) {
    Save(modTaskKey::TaskKey(5, 12, 2009, 0), "midnight");
    Save(modTaskKey::TaskKey(5, 12, 2009, 23), "late");
    Save(modTaskKey::TaskKey(6, 12, 2009, 0), "next day");
    Save(modTaskKey::TaskKey(5, 11, 2009, 0), "a month before");
    Save(modTaskKey::TaskKey(5, 12, 2010, 0), "a year after");
    Save(modTaskKey::TaskKey(5, 12, 2009, 23), "late, edited");
    auto notes = LoadDay(modTaskKey::DayKey(5, 12, 2009));
    std::map<std::string, std::string> expected = {{"0512200900", "midnight"},
                                                   {"0512200923", "late, edited"}};
    EXPECT_EQ(notes, expected);
}

TEST_F(StoredNotes, AwkwardTextComesBackByteForByte) {
    const std::string notes[] = {
        "it's Ana's \"birthday\"",
        "a; b; DROP TABLE TaskTable; --",
        "'); DELETE FROM TaskTable; --",
        "/* not a comment */ -- nor this",
        "line one\nline two\r\n\ttabbed",
        "Rapat jam 09.00 di kantor — bawa berkas, jangan lupa!",
        "🎉 ulang tahun 🎂",
        "''''",
        std::string(100000, 'x') + "'" + std::string(10, 'y'),
        "",
    };
    for (const std::string& note : notes) {
        Save("0512200910", note);
        auto day = LoadDay("05122009");
        ASSERT_EQ(day.size(), 1u) << note.substr(0, 40);
        EXPECT_TRUE(day["0512200910"] == note) << note.substr(0, 40);
    }
    EXPECT_EQ(QueryRaw(folder.TaskDb(), "SELECT count(*) FROM SkinConfig"), "1");
}

TEST_F(StoredNotes, KeyWithANonNumericHourIsStoredAsText) {
    Save("05122009ab", "odd key");
    Save("05122009'1", "quoted key");
    auto day = LoadDay("05122009");
    EXPECT_EQ(day["05122009ab"], "odd key");
    EXPECT_EQ(day["05122009'1"], "quoted key");
    EXPECT_TRUE(LoadDay("0512200'").empty());
}

// The shipped holiday table: real dates, well-formed spans, and the moveable
// Christian holidays where the computed Easter puts them.
class ShippedCalendar : public StoreTest {};

int DaysIn(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Gregorian Easter Sunday as (month, day).
std::pair<int, int> Easter(int year) {
    int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    return {(h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1};
}

std::pair<int, int> AddDays(std::pair<int, int> date, int days, int year) {
    auto [month, day] = date;
    day += days;
    while (day > DaysIn(month, year)) day -= DaysIn(month++, year);
    while (day < 1) day += DaysIn(--month, year);
    return {month, day};
}

TEST_F(ShippedCalendar, HolidaysAreRealDatesAndTheMoveableOnesAreInPlace) {
    struct Row {
        int month, year, start, finish;
        std::string description;
    };
    std::vector<Row> rows;
    {
        DbConnection connection;
        connection.OpenFile(modDbPath::GetCalendarDbPath());
        connection.PrepareConnection("");
        DbResultSet result = connection.Query("SELECT * FROM SpecialDate");
        while (!result.NextRow(1))
            rows.push_back({result.Field("Month", true).Int16(), result.Field("Year", true).Int16(),
                            result.Field("DateStart", true).Int16(),
                            result.Field("DateFinish", true).Int16(),
                            result.Field("Description", true).Text()});
    }
    std::map<int, int> perYear;
    std::set<std::tuple<int, int, int>> dates;  // year, month, day
    for (const Row& r : rows) {
        SCOPED_TRACE(r.description);
        ASSERT_TRUE(r.year == 0 || (r.year >= 2006 && r.year <= 2011));
        ASSERT_TRUE(r.month >= 1 && r.month <= 12);
        int checkYear = r.year == 0 ? 2009 : r.year;
        EXPECT_GE(r.start, 1);
        EXPECT_LE(r.start, DaysIn(r.month, checkYear));
        EXPECT_TRUE(r.finish == 0 || (r.finish > r.start && r.finish <= DaysIn(r.month, checkYear)));
        EXPECT_FALSE(r.description.empty());
        ++perYear[r.year];
        dates.insert({r.year, r.month, r.start});
    }
    std::map<int, int> expectedPerYear = {{0, 3},     {2006, 11}, {2007, 10}, {2008, 11},
                                          {2009, 10}, {2010, 10}, {2011, 10}};
    EXPECT_EQ(perYear, expectedPerYear);
    for (int year = 2006; year <= 2011; ++year) {
        auto goodFriday = AddDays(Easter(year), -2, year);
        auto ascension = AddDays(Easter(year), 39, year);
        EXPECT_TRUE(dates.count({year, goodFriday.first, goodFriday.second})) << year;
        EXPECT_TRUE(dates.count({year, ascension.first, ascension.second})) << year;
    }
}

}  // namespace
