// The engine handle kept between operations: reused only while the file is
// the same and unchanged, never carrying anything into the next operation;
// and the write-ahead log it works with, seen from other handles, after the
// last close, and under permissions that forbid writing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/shell/ErrObject.h"
#include "store/DbConnection.h"
#include "store/DbHandlePool.h"
#include "store/modSql.h"
#include "store/modTaskKey.h"
#include "tests/store/StoreFixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kKey = "0512200909";
const std::string kNoteOf = "SELECT TaskDescription FROM TaskTable WHERE TaskID = '" + kKey + "'";

DbConnection Open(const std::string& file) {
    DbConnection connection;
    connection.OpenFile(file);
    connection.PrepareConnection("");
    return connection;
}

// The note saved at 9:00 as the program saves it on leaving the hour.
void Save(const std::string& file, const std::string& note) {
    DbConnection connection = Open(file);
    connection.Query("BEGIN IMMEDIATE").Run();
    connection.Query(modSql::DeleteTask(kKey)).Run();
    connection.Query(modSql::InsertTask(kKey, note)).Run();
    connection.Query("COMMIT").Run();
}

std::string Load(const std::string& file) {
    DbConnection connection = Open(file);
    DbResultSet rows = connection.Query(modSql::SelectDayTasks(kKey.substr(0, 8)));
    return rows.NextRow(1) ? "<none>" : rows.Field("TaskDescription", true).Text();
}

// "ok", or the engine's code of the error raised.
std::string Attempt(const std::function<void()>& call) {
    try {
        call();
        return "ok";
    } catch (const plat::ErrObject& e) {
        return "error " + std::to_string(e.Number() - plat::kObjectErrorBase);
    }
}

// A temporary table lives and dies with its engine handle: finding the one
// made in an earlier operation tells that operation's handle was reused.
void Mark(DbConnection& connection) {
    connection.Query("CREATE TEMP TABLE Marker (x)").Run();
}

bool IsMarked(DbConnection& connection) {
    DbResultSet rows =
        connection.Query("SELECT count(*) AS n FROM temp.sqlite_schema WHERE name = 'Marker'");
    rows.NextRow(1);
    return rows.Field("n", true).Text() == "1";
}

std::string Scalar(DbConnection& connection, const std::string& sql) {
    DbResultSet rows = connection.Query(sql);
    rows.NextRow(1);
    return rows.Field("v", true).Text();
}

void ReplaceByCopy(const std::string& file) {
    fs::copy_file(file, file + ".new");
    fs::rename(file + ".new", file);
}

class KeptHandle : public StoreTest {
protected:
    std::string Task() const { return folder.TaskDb(); }
};

TEST_F(KeptHandle, IsReusedOnlyWhileTheFileIsUnchangedAndCarriesNothingOver) {
    struct {
        const char* what;
        std::function<void(DbConnection&, const std::string&)> during;  // in the first operation
        std::function<void(const std::string&)> between;
        bool reused;
    } cases[] = {
        {"nothing", nullptr, nullptr, true},
        {"a transaction left open",
         [](DbConnection& c, const std::string&) {
             c.Query("BEGIN IMMEDIATE").Run();
             c.Query(modSql::DeleteTask(kKey)).Run();
         },
         nullptr, true},
        {"every handle closed", nullptr, [](const std::string&) { DbHandlePool::CloseAll(); },
         false},
        {"permissions changed", nullptr,
         [](const std::string& file) {
             fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
         },
         false},
        {"written by something else", nullptr,
         [](const std::string& file) {
             fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
         },
         false},
        {"replaced under its name", nullptr, ReplaceByCopy, false},
        {"replaced while in use",
         [](DbConnection&, const std::string& file) { ReplaceByCopy(file); }, nullptr, false},
        {"permissions changed while in use",
         [](DbConnection&, const std::string& file) {
             fs::permissions(file, fs::perms::group_read, fs::perm_options::remove);
         },
         nullptr, false},
        {"the disk filled up",
         [](DbConnection& c, const std::string&) {
             std::string pages = Scalar(c, "SELECT page_count AS v FROM pragma_page_count");
             c.Query("PRAGMA max_page_count = " + pages).RowCount(true);
             EXPECT_EQ(
                 Attempt([&] {
                     c.Query(modSql::InsertTask("0612200909", std::string(100000, 'x'))).Run();
                 }),
                 "error " + std::to_string(SQLITE_FULL));
         },
         nullptr, false},
    };
    Save(Task(), "first note");
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(Task(), fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read);
        DbHandlePool::CloseAll();
        {
            DbConnection first = Open(Task());
            Mark(first);
            if (c.during) c.during(first, Task());
        }
        if (c.between) c.between(Task());

        DbConnection next = Open(Task());
        EXPECT_EQ(IsMarked(next), c.reused);
        // Nothing undone is left, and the note saved next lands in the file.
        EXPECT_EQ(Scalar(next, "SELECT count(*) AS v FROM TaskTable WHERE TaskID = '" + kKey + "'"),
                  "1");
        next.Close();
        Save(Task(), c.what);
        EXPECT_EQ(QueryRaw(Task(), kNoteOf), c.what);
    }
}

// Another copy of the program, or any other engine handle, on the same file.
TEST_F(KeptHandle, OtherHandlesSeeItsCommitsAndItSeesTheirs) {
    Save(Task(), "from this copy");
    {
        DbConnection connection = Open(Task());
        Mark(connection);
    }
    EXPECT_EQ(QueryRaw(Task(), kNoteOf), "from this copy");
    ExecRaw(Task(), "UPDATE TaskTable SET TaskDescription = 'from the other copy'");
    DbConnection connection = Open(Task());
    EXPECT_TRUE(IsMarked(connection));
    EXPECT_EQ(Scalar(connection, "SELECT TaskDescription AS v FROM TaskTable"),
              "from the other copy");
}

// Written files use the log while the program runs and are back in rollback
// mode at rest; files only read (the calendar) never change mode.
TEST_F(KeptHandle, LogOnlyWhileWrittenAndFoldedIntoTheFileOnClose) {
    EXPECT_EQ(Load(Task()), "<none>");
    EXPECT_EQ(QueryRaw(Task(), "PRAGMA journal_mode"), "delete") << "reading alone keeps the mode";
    for (int hour = 0; hour < 24; ++hour) {
        DbConnection connection = Open(Task());
        connection.Query(modSql::InsertTask(modTaskKey::TaskKey(6, 12, 2009, hour), "x")).Run();
    }
    EXPECT_TRUE(fs::exists(Task() + "-wal"));
    EXPECT_EQ(QueryRaw(Task(), "PRAGMA journal_mode"), "wal");
    DbHandlePool::CloseAll();
    EXPECT_FALSE(fs::exists(Task() + "-wal"));
    EXPECT_FALSE(fs::exists(Task() + "-shm"));
    EXPECT_EQ(QueryRaw(Task(), "SELECT count(*) FROM TaskTable"), "24");
    EXPECT_EQ(QueryRaw(Task(), "PRAGMA journal_mode"), "delete");

    // A file a crash left in write-ahead mode is turned back too.
    ExecRaw(Task(), "PRAGMA journal_mode=WAL");
    EXPECT_EQ(Load(Task()), "<none>");
    DbHandlePool::CloseAll();
    EXPECT_EQ(QueryRaw(Task(), "PRAGMA journal_mode"), "delete");
}

// Once a save returns, the task file alone holds the note: a copy of that
// one file is a whole backup. A copy ending with its handles still open (a
// crash at an idle moment) leaves an empty log beside the file, which must
// not be laid over an older copy put back in the file's place.
TEST_F(KeptHandle, EachCommitReachesTheFileItselfAndACrashLeavesNothingToReplay) {
    const std::string copy = (folder.Path() / "copy.dll").string();
    const std::string older = (folder.Path() / "older.dll").string();
    Save(Task(), "first note");
    fs::copy_file(Task(), copy);
    EXPECT_EQ(QueryRaw(copy, kNoteOf), "first note");
    EXPECT_EQ(fs::file_size(Task() + "-wal"), 0u);
    DbHandlePool::CloseAll();
    fs::copy_file(Task(), older);

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        for (int i = 0; i < 3; ++i) Save(Task(), "saved before the crash " + std::to_string(i));
        _exit(0);  // no handle is closed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(Task() + "-wal")) << "the crash should leave its log";
    EXPECT_EQ(QueryRaw(Task(), kNoteOf), "saved before the crash 2");

    fs::copy_file(older, Task(), fs::copy_options::overwrite_existing);
    EXPECT_EQ(Load(Task()), "first note");
    EXPECT_EQ(QueryRaw(Task(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(QueryRaw(Task(), "SELECT count(*) FROM TaskTable"), "1");
}

TEST_F(KeptHandle, FileReplacedUnderItsNameIsTheOneReadAndWritten) {
    Save(Task(), "in the first file");
    const std::string first = (folder.Path() / "first.dll").string();
    const std::string second = (folder.Path() / "second.dll").string();
    fs::create_hard_link(Task(), first);  // to look into the replaced file afterwards
    MakeDbFromSource(second, "task.sql");
    ExecRaw(second, modSql::InsertTask(kKey, "in the second file"));
    fs::rename(second, Task());
    // Until the component has closed its handle on the first file, that
    // file's log lies beside the second: nothing else may open it before.
    EXPECT_EQ(Load(Task()), "in the second file");
    Save(Task(), "saved after the swap");
    EXPECT_EQ(QueryRaw(Task(), kNoteOf), "saved after the swap");
    EXPECT_EQ(QueryRaw(first, kNoteOf), "in the first file");
}

TEST_F(KeptHandle, RemovedFileFailsToOpenAndOneRestoredLaterIsReadAsItIs) {
    Save(Task(), "saved before the removal");
    fs::remove(Task());
    DbConnection connection;
    EXPECT_EQ(Attempt([&] { connection.OpenFile(Task()); }),
              "error " + std::to_string(SQLITE_CANTOPEN));
    EXPECT_FALSE(fs::exists(Task()));

    const std::string restored = (folder.Path() / "restored.dll").string();
    MakeDbFromSource(restored, "task.sql");
    ExecRaw(restored, modSql::InsertTask(kKey, "in the restored file"));
    fs::rename(restored, Task());
    EXPECT_EQ(Load(Task()), "in the restored file");
}

// A handle that could only read must not be reused once the file may be
// written, nor one that could write once it may not. Root writes whatever
// the bits say, so this runs as a user without privileges.
TEST_F(KeptHandle, FollowsTheFileBetweenReadOnlyAndWritable) {
    const std::string task = Task();
    auto setMode = [&](fs::perms mode) { fs::permissions(task, mode); };
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    const fs::perms writable = readOnly | fs::perms::owner_write;
    std::string seen = AsUnprivilegedUser(folder.Path(), [&] {
        std::string steps = Attempt([&] { Save(task, "written"); });
        setMode(readOnly);
        steps += ", " + Attempt([&] { steps += " [" + Load(task) + "]"; });
        steps += ", " + Attempt([&] { Save(task, "refused"); });
        setMode(writable);
        steps += ", " + Attempt([&] { Save(task, "written again"); });
        return steps + " [" + Load(task) + "]";
    });
    EXPECT_EQ(seen, "ok [written], ok, error " + std::to_string(SQLITE_READONLY) +
                        ", ok [written again]");
}

// Files the user may not write, or in a folder the user may not write: what
// still works for each journal. A file left in write-ahead mode (the program
// was killed while it ran) cannot be read from a read-only folder: the engine
// must make the log's index beside it before it reads, and fails at
// PrepareConnection, loudly.
TEST_F(KeptHandle, ReadOnlyFilesAndFolders) {
    const fs::perms r = fs::perms::owner_read | fs::perms::group_read;
    const fs::perms rw = r | fs::perms::owner_write;
    const fs::perms rx = r | fs::perms::owner_exec | fs::perms::group_exec;
    const fs::perms rwx = rx | fs::perms::owner_write;
    const std::string refused = "error " + std::to_string(SQLITE_READONLY);
    struct {
        const char* what;
        bool writeAheadLog;
        fs::perms file, dir;
        std::string read, save;
    } cases[] = {
        {"read-only file, rollback journal", false, r, rwx, "ok", refused},
        {"read-only file, write-ahead log", true, r, rwx, "ok", refused},
        {"writable file, read-only folder, rollback journal", false, rw, rx, "ok", refused},
        {"read-only file, read-only folder, rollback journal", false, r, rx, "ok", refused},
        {"writable file, read-only folder, write-ahead log", true, rw, rx, refused, refused},
        {"read-only file, read-only folder, write-ahead log", true, r, rx, refused, refused},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempAppFolder place;
        const std::string task = place.TaskDb();
        ExecRaw(task, modSql::InsertTask(kKey, "stored"));
        if (c.writeAheadLog) ExecRaw(task, "PRAGMA journal_mode=WAL");
        std::string seen = AsUnprivilegedUser(place.Path(), [&] {
            fs::permissions(task, c.file);
            fs::permissions(place.Path(), c.dir);
            std::string note;
            std::string read = Attempt([&] { note = Load(task); });
            return read + " [" + note + "], " + Attempt([&] { Save(task, "new"); });
        });
        EXPECT_EQ(seen, c.read + (c.read == "ok" ? " [stored], " : " [], ") + c.save);
        EXPECT_EQ(QueryRaw(task, kNoteOf), "stored");
    }
}

}  // namespace
