// The database component: the call order every caller uses, value
// conversions, the errors it raises, transactions and waiting for a lock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sqlite3.h>
#include <thread>

#include "platform/shell/ErrObject.h"
#include "store/DbConnection.h"
#include "store/modSql.h"
#include "tests/store/StoreFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kBase = static_cast<int32_t>(0x80040000u);

DbConnection Open(const std::string& file) {
    DbConnection connection;
    connection.OpenFile(file);
    connection.PrepareConnection("");
    return connection;
}

// The error a call raises; fails the test when it raises none.
template <typename Call>
plat::ErrObject ErrorOf(Call call) {
    try {
        call();
    } catch (const plat::ErrObject& e) {
        return e;
    }
    ADD_FAILURE() << "nothing raised";
    return plat::ErrObject(0, "", "");
}

class DbComponent : public StoreTest {};

TEST_F(DbComponent, SelectDeliversRowsInOrderThroughTheCallerSequence) {
    DbConnection connection = Open(folder.CalendarDb());
    DbResultSet rows = connection.Query(modSql::SelectSpecialDates(12, 2009));
    EXPECT_EQ(rows.RowCount(true), 2);  // the year's row and the every-year row
    ASSERT_FALSE(rows.NextRow(1));
    EXPECT_EQ(rows.Field("DateStart", true).Int16(), 18);
    EXPECT_EQ(rows.Field("Month", true).Text(), "12");
    EXPECT_EQ(rows.Field("description", true).Text(), "Tahun Baru Hijriyah 1431 H");
    ASSERT_FALSE(rows.NextRow(1));
    EXPECT_EQ(rows.Field("DateStart", true).Int16(), 25);
    EXPECT_EQ(rows.Field("DateFinish", true).Int16(), 0);
    EXPECT_TRUE(rows.NextRow(1));
    EXPECT_TRUE(rows.NextRow(1));  // stays at the end
    EXPECT_EQ(ErrorOf([&] { rows.Field("DateStart", true); }).Number(), kBase + SQLITE_MISUSE);
    rows.Close();
    connection.Close();
}

TEST_F(DbComponent, EmptyResultIsAtEndAtOnceAndHasNoCurrentRow) {
    DbConnection connection = Open(folder.TaskDb());
    DbResultSet rows = connection.Query(modSql::SelectDayTasks("05122009"));
    EXPECT_EQ(rows.RowCount(true), 0);
    EXPECT_TRUE(rows.NextRow(1));
    EXPECT_EQ(ErrorOf([&] { rows.Field("TaskID", true); }).Number(), kBase + SQLITE_MISUSE);
}

TEST_F(DbComponent, FieldConvertsToTextAndTo16BitIntegerOrRaisesMismatch) {
    struct {
        const char* expression;
        const char* text;
        int int16;  // 99999: the conversion must raise
    } cases[] = {
        {"12", "12", 12},           {"'12'", "12", 12},         {"' -7 '", " -7 ", -7},
        {"'+5'", "+5", 5},          {"2.5", "2.5", 2},          {"3.5", "3.5", 4},
        {"-2.5", "-2.5", -2},       {"'0.5'", "0.5", 0},        {"'1e3'", "1e3", 1000},
        {"32767", "32767", 32767},  {"-32768", "-32768", -32768}, {"32768", "32768", 99999},
        {"'-32769'", "-32769", 99999}, {"32767.5", "32767.5", 99999}, {"'abc'", "abc", 99999},
        {"''", "", 99999},          {"NULL", "", 99999},        {"'0x10'", "0x10", 99999},
        {"'12abc'", "12abc", 99999}, {"'inf'", "inf", 99999},   {"'nan'", "nan", 99999},
        {"'99999999999999999999999'", "99999999999999999999999", 99999},
    };
    DbConnection connection = Open(folder.TaskDb());
    for (auto& c : cases) {
        SCOPED_TRACE(c.expression);
        DbResultSet rows = connection.Query(std::string("SELECT ") + c.expression + " AS v");
        ASSERT_FALSE(rows.NextRow(1));
        DbValue value = rows.Field("v", true);
        EXPECT_EQ(value.Text(), c.text);
        if (c.int16 == 99999) {
            plat::ErrObject e = ErrorOf([&] { value.Int16(); });
            EXPECT_EQ(e.Number(), kBase + SQLITE_MISMATCH);
            EXPECT_EQ(e.Source(), "ZeltoTask.DbValue");
        } else {
            EXPECT_EQ(value.Int16(), c.int16);
        }
    }
}

TEST_F(DbComponent, FailingCallsRaiseErrorObjectsWithTheEngineMessage) {
    DbConnection connection = Open(folder.TaskDb());
    struct {
        const char* sql;
        const char* inDescription;
    } rejected[] = {
        {"SELEC * FROM TaskTable", "syntax error"},
        {"SELECT * FROM NoSuchTable", "no such table: NoSuchTable"},
        {"SELECT NoSuchColumn FROM TaskTable", "no such column"},
        {"", "empty"},
        {"SELECT 1; DELETE FROM SkinConfig", "one statement"},
    };
    for (auto& r : rejected) {
        plat::ErrObject e = ErrorOf([&] { connection.Query(r.sql); });
        EXPECT_EQ(e.Source(), "ZeltoTask.DbConnection") << r.sql;
        EXPECT_NE(e.Description().find(r.inDescription), std::string::npos)
            << r.sql << " -> " << e.Description();
    }
    EXPECT_EQ(QueryRaw(folder.TaskDb(), "SELECT count(*) FROM SkinConfig"), "1");

    // A trailing comment is not a second statement.
    EXPECT_NO_THROW(connection.Query("SELECT 1 -- why not").Run());

    DbResultSet rows = connection.Query(modSql::SelectSkinConfig());
    ASSERT_FALSE(rows.NextRow(1));
    plat::ErrObject missing = ErrorOf([&] { rows.Field("NoSuchColumn", true); });
    EXPECT_EQ(missing.Source(), "ZeltoTask.DbResultSet");
    EXPECT_EQ(ErrorOf([&] { rows.NextRow(0); }).Number(), kBase + SQLITE_MISUSE);
    rows.Close();
    EXPECT_EQ(ErrorOf([&] { rows.NextRow(1); }).Number(), kBase + SQLITE_MISUSE);
    connection.Close();
    EXPECT_EQ(ErrorOf([&] { connection.Query("SELECT 1"); }).Number(), kBase + SQLITE_MISUSE);
}

TEST_F(DbComponent, MissingFileFailsAndIsNeverCreated) {
    std::string path = (folder.Path() / "NoSuch.db").string();
    DbConnection connection;
    plat::ErrObject e = ErrorOf([&] { connection.OpenFile(path); });
    EXPECT_EQ(e.Number(), kBase + SQLITE_CANTOPEN);
    EXPECT_EQ(e.Source(), "ZeltoTask.DbConnection");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(DbComponent, DamagedFileFailsWhenPrepared) {
    std::string path = (folder.Path() / "Damaged.db").string();
    std::mt19937 random(7);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(random()));
    }
    DbConnection connection;
    connection.OpenFile(path);
    EXPECT_EQ(ErrorOf([&] { connection.PrepareConnection(""); }).Number(), kBase + SQLITE_NOTADB);
}

TEST_F(DbComponent, WriteProtectedCalendarFileStillOpensForReading) {
    fs::permissions(folder.CalendarDb(), fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    DbConnection connection = Open(folder.CalendarDb());
    DbResultSet rows = connection.Query(modSql::SelectSpecialDates(1, 2009));
    EXPECT_EQ(rows.RowCount(true), 2);
    if (geteuid() != 0) {  // root writes whatever the permissions say
        EXPECT_ANY_THROW(connection.Query("DELETE FROM SpecialDate").Run());
    }
}

// Saving a note is a delete then an insert. Run in one transaction, a failing
// insert leaves the previous note instead of none.
TEST_F(DbComponent, TransactionKeepsTheOldNoteWhenTheInsertFails) {
    ExecRaw(folder.TaskDb(),
            "INSERT INTO TaskTable VALUES ('0512200909', 'old note');"
            "CREATE TRIGGER FailingInsert BEFORE INSERT ON TaskTable "
            "WHEN NEW.TaskDescription = 'cannot be written' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    auto save = [&](const std::string& note) {
        DbConnection connection = Open(folder.TaskDb());
        connection.Query("BEGIN IMMEDIATE").Run();
        try {
            connection.Query(modSql::DeleteTask("0512200909")).Run();
            connection.Query(modSql::InsertTask("0512200909", note)).Run();
            connection.Query("COMMIT").Run();
        } catch (const plat::ErrObject&) {
            connection.Query("ROLLBACK").Run();
            throw;
        }
    };
    const std::string noteOf = "SELECT group_concat(TaskDescription) FROM TaskTable";

    EXPECT_ANY_THROW(save("cannot be written"));
    EXPECT_EQ(QueryRaw(folder.TaskDb(), noteOf), "old note");
    save("new note");
    EXPECT_EQ(QueryRaw(folder.TaskDb(), noteOf), "new note");

    // Without a ROLLBACK, closing the connection undoes the open transaction.
    {
        DbConnection connection = Open(folder.TaskDb());
        connection.Query("BEGIN IMMEDIATE").Run();
        connection.Query(modSql::DeleteTask("0512200909")).Run();
        EXPECT_ANY_THROW(
            connection.Query(modSql::InsertTask("0512200909", "cannot be written")).Run());
    }
    EXPECT_EQ(QueryRaw(folder.TaskDb(), noteOf), "new note");

    // Without a transaction the delete stays and the note is lost: the reason
    // the save must use one.
    {
        DbConnection connection = Open(folder.TaskDb());
        connection.Query(modSql::DeleteTask("0512200909")).Run();
        EXPECT_ANY_THROW(
            connection.Query(modSql::InsertTask("0512200909", "cannot be written")).Run());
    }
    EXPECT_EQ(QueryRaw(folder.TaskDb(), noteOf), "<null>");
}

// Another running copy of the program holds the file's write lock for a
// moment: the write waits for it instead of failing.
TEST_F(DbComponent, WriteWaitsForAnotherCopysLock) {
    std::promise<void> locked;
    std::thread otherCopy([&] {
        sqlite3* db = nullptr;
        sqlite3_open(folder.TaskDb().c_str(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE SkinConfig SET TopPosition = 7", nullptr,
                     nullptr, nullptr);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    locked.get_future().wait();
    try {
        DbConnection connection = Open(folder.TaskDb());
        connection.Query(modSql::InsertTask("0512200909", "written after the wait")).Run();
    } catch (const plat::ErrObject& e) {
        ADD_FAILURE() << "did not wait: " << e.what();
    }
    otherCopy.join();
    EXPECT_EQ(QueryRaw(folder.TaskDb(), "SELECT TaskDescription FROM TaskTable"),
              "written after the wait");
    EXPECT_EQ(QueryRaw(folder.TaskDb(), "SELECT TopPosition FROM SkinConfig"), "7");
}

}  // namespace
