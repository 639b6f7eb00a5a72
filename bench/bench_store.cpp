// Whole database operations as the program runs them: one DbConnection per
// operation, opened, prepared, used and closed, with the engine handle behind
// it kept between operations by DbHandlePool. The durable save is compared
// with the disk's own floor, a bare 4 KiB write + fsync in the same folder,
// and, driving the engine directly, with what the handle and the journal
// each cost: a handle per operation or one reused, rollback journals or a
// write-ahead log, all with synchronous FULL.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/shell/AppFolder.h"
#include "store/DbConnection.h"
#include "store/DbHandlePool.h"
#include "store/modDbPath.h"
#include "store/modSql.h"
#include "store/modTaskKey.h"

namespace fs = std::filesystem;

namespace {

void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        fprintf(stderr, "failed: %s in %s\n", error ? error : "?", sql.substr(0, 80).c_str());
        abort();
    }
}

void Exec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    Exec(db, sql);
    sqlite3_close(db);
}

std::string Source(const char* name) {
    std::ifstream in(std::string(ZELTO_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A temporary application folder with both databases; `otherDays` days of
// 24 notes each besides 5 December 2009, which has all 24 hours filled.
class Folder {
public:
    explicit Folder(int otherDays = 0) {
        std::string pattern = (fs::temp_directory_path() / "zelto-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path_ = pattern;
        Exec(modDbPathIn("ZeltoCalendar.db"), Source("calendar.sql"));
        Exec(modDbPathIn("ZeltoTask.dll"), Source("task.sql"));
        std::string notes = "BEGIN;";
        for (int hour = 0; hour < 24; ++hour)
            notes += modSql::InsertTask(modTaskKey::TaskKey(5, 12, 2009, hour),
                                        "Catatan jam " + std::to_string(hour)) + ";";
        for (int day = 0; day < otherDays; ++day)
            for (int hour = 0; hour < 24; ++hour)
                notes += modSql::InsertTask(
                             modTaskKey::TaskKey(day % 28 + 1, day / 28 % 12 + 1,
                                                 2006 + day / 336, hour),
                             "x") + ";";
        Exec(modDbPathIn("ZeltoTask.dll"), notes + "COMMIT;");
        plat::SetAppFolder(path_.string());
    }
    ~Folder() {
        plat::SetAppFolder(std::nullopt);
        DbHandlePool::CloseAll();
        fs::remove_all(path_);
    }
    std::string modDbPathIn(const char* file) const { return (path_ / file).string(); }

private:
    fs::path path_;
};

DbConnection OpenPrepared(const std::string& path) {
    DbConnection connection;
    connection.OpenFile(path);
    connection.PrepareConnection("");
    return connection;
}

void BM_SpecialDatesOfAMonth(benchmark::State& state) {
    Folder folder;
    int rows = 0;
    for (auto _ : state) {
        DbConnection connection = OpenPrepared(modDbPath::GetCalendarDbPath());
        DbResultSet result = connection.Query(modSql::SelectSpecialDates(3, 2009));
        if (result.RowCount(true) > 0) {
            while (!result.NextRow(1)) {
                benchmark::DoNotOptimize(result.Field("DateFinish", true).Int16());
                benchmark::DoNotOptimize(result.Field("DateStart", true).Text());
                benchmark::DoNotOptimize(result.Field("Month", true).Int16());
                benchmark::DoNotOptimize(result.Field("Description", true).Text());
                ++rows;
            }
        }
        result.Close();
        connection.Close();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpecialDatesOfAMonth);

// Argument: days of notes stored besides the loaded day (0, or about a year).
void BM_LoadDayNotes(benchmark::State& state) {
    Folder folder(static_cast<int>(state.range(0)));
    const std::string dayKey = modTaskKey::DayKey(5, 12, 2009);
    int rows = 0;
    for (auto _ : state) {
        DbConnection connection = OpenPrepared(modDbPath::GetTaskDbPath());
        DbResultSet result = connection.Query(modSql::SelectDayTasks(dayKey));
        while (!result.NextRow(1)) {
            benchmark::DoNotOptimize(result.Field("TaskID", true).Text());
            benchmark::DoNotOptimize(result.Field("TaskDescription", true).Text());
            ++rows;
        }
        result.Close();
        connection.Close();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadDayNotes)->Arg(0)->Arg(365);

// One note saved durably as the program does on leaving an hour: delete and
// insert in one transaction, through the program's own calls, the commit
// folded into the file before it returns.
void BM_SaveNote(benchmark::State& state) {
    Folder folder;
    const std::string key = modTaskKey::TaskKey(5, 12, 2009, 9);
    int n = 0;
    for (auto _ : state) {
        DbConnection connection = OpenPrepared(modDbPath::GetTaskDbPath());
        connection.Query("BEGIN IMMEDIATE").Run();
        connection.Query(modSql::DeleteTask(key)).Run();
        connection.Query(modSql::InsertTask(key, "Rapat jam sembilan " + std::to_string(++n))).Run();
        connection.Query("COMMIT").Run();
        connection.Close();
    }
}
BENCHMARK(BM_SaveNote)->UseRealTime();

// What the save costs for each way of driving the engine. A handle opened per
// operation pays for opening, setting up and reading the schema every time,
// and with a write-ahead log also for folding the log back in at each close.
// Every journal here flushes with synchronous FULL. Only the rollback
// journals and the log folded into the file at each commit (as the store
// does) leave a task file that stands alone between saves; the bare log is
// the cost of a save that leaves it in the log. Arguments: 0 a handle per
// operation, 1 one handle reused; index into kJournals.
struct Journal {
    const char* mode;
    bool foldEachCommit;
    const char* label;
};
const Journal kJournals[] = {
    {"PERSIST", false, "rollback journal, kept"},
    {"TRUNCATE", false, "rollback journal, truncated"},
    {"WAL", false, "write-ahead log"},
    {"WAL", true, "write-ahead log folded in and truncated"},
};

int FoldLog(void*, sqlite3* db, const char* schema, int) {
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return SQLITE_OK;
}

sqlite3* OpenSetUp(const std::string& path, const Journal& journal) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        abort();
    sqlite3_busy_timeout(db, DbConnection::kBusyTimeoutMs);
    if (journal.foldEachCommit) sqlite3_wal_hook(db, FoldLog, nullptr);
    Exec(db, std::string("PRAGMA journal_mode=") + journal.mode + "; PRAGMA synchronous=FULL");
    Exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1");
    return db;
}

void BM_SaveNoteByEngine(benchmark::State& state) {
    const bool reused = state.range(0) == 1;
    const Journal& journal = kJournals[state.range(1)];
    Folder folder;
    const std::string path = modDbPath::GetTaskDbPath();
    const std::string key = modTaskKey::TaskKey(5, 12, 2009, 9);
    sqlite3* kept = reused ? OpenSetUp(path, journal) : nullptr;
    int n = 0;
    for (auto _ : state) {
        sqlite3* db = kept ? kept : OpenSetUp(path, journal);
        Exec(db, "BEGIN IMMEDIATE");
        Exec(db, modSql::DeleteTask(key));
        Exec(db, modSql::InsertTask(key, "Rapat jam sembilan " + std::to_string(++n)));
        Exec(db, "COMMIT");
        if (!kept) sqlite3_close(db);
    }
    sqlite3_close(kept);
    state.SetLabel(std::string(reused ? "one handle, " : "handle per operation, ") + journal.label);
}
BENCHMARK(BM_SaveNoteByEngine)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->UseRealTime();

// The floor: 4 KiB written and flushed to a file in the same folder.
void BM_BareWriteAndFsync4KiB(benchmark::State& state) {
    Folder folder;
    std::string path = folder.modDbPathIn("floor.bin");
    int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    char block[4096];
    std::fill(std::begin(block), std::end(block), 'z');
    for (auto _ : state) {
        if (pwrite(fd, block, sizeof block, 0) != sizeof block) state.SkipWithError("write");
        if (fsync(fd) != 0) state.SkipWithError("fsync");
    }
    close(fd);
}
BENCHMARK(BM_BareWriteAndFsync4KiB)->UseRealTime();

}  // namespace
