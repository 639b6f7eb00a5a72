// Whole database operations as the program runs them: one connection per
// operation, opened, prepared, used and closed. The durable save is compared
// with the disk's own floor, a bare 4 KiB write + fsync in the same folder.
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
#include "store/modDbPath.h"
#include "store/modSql.h"
#include "store/modTaskKey.h"

namespace fs = std::filesystem;

namespace {

void Exec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        fprintf(stderr, "setup failed: %s\n", error ? error : "?");
        abort();
    }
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
    explicit Folder(int otherDays = 0, const char* journalMode = nullptr) {
        std::string pattern = (fs::temp_directory_path() / "zelto-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path_ = pattern;
        Exec(modDbPathIn("ZeltoCalendar.db"), Source("calendar.sql"));
        std::string task = Source("task.sql");
        if (journalMode) task = std::string("PRAGMA journal_mode=") + journalMode + ";" + task;
        Exec(modDbPathIn("ZeltoTask.dll"), task);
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

// One note saved durably as the program will: delete and insert in one
// transaction, with the connection's own settings (PERSIST journal, FULL sync).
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

// The journal modes compared. PrepareConnection would set its own mode, so
// these connections set theirs instead (WAL is kept in the file; the others
// are per connection) and FULL synchronous writes like the program's.
const char* kJournalModes[] = {"DELETE", "TRUNCATE", "PERSIST", "WAL"};

DbConnection OpenWithJournalMode(const char* mode) {
    DbConnection connection;
    connection.OpenFile(modDbPath::GetTaskDbPath());
    if (std::string(mode) != "WAL")
        connection.Query(std::string("PRAGMA journal_mode=") + mode).RowCount(true);
    connection.Query("PRAGMA synchronous=FULL").Run();
    return connection;
}

// One note saved durably: delete and insert in one transaction, synchronous
// writes. Argument: index into kJournalModes.
void BM_SaveNoteInTransaction(benchmark::State& state) {
    const char* mode = kJournalModes[state.range(0)];
    Folder folder(0, mode);
    const std::string key = modTaskKey::TaskKey(5, 12, 2009, 9);
    int n = 0;
    for (auto _ : state) {
        DbConnection connection = OpenWithJournalMode(mode);
        connection.Query("BEGIN IMMEDIATE").Run();
        connection.Query(modSql::DeleteTask(key)).Run();
        connection.Query(modSql::InsertTask(key, "Rapat jam sembilan " + std::to_string(++n))).Run();
        connection.Query("COMMIT").Run();
        connection.Close();
    }
    state.SetLabel(mode);
}
BENCHMARK(BM_SaveNoteInTransaction)->DenseRange(0, 3)->UseRealTime();

// The same save without a transaction: two separate commits.
void BM_SaveNoteWithoutTransaction(benchmark::State& state) {
    const char* mode = kJournalModes[state.range(0)];
    Folder folder(0, mode);
    const std::string key = modTaskKey::TaskKey(5, 12, 2009, 9);
    int n = 0;
    for (auto _ : state) {
        DbConnection connection = OpenWithJournalMode(mode);
        connection.Query(modSql::DeleteTask(key)).Run();
        connection.Query(modSql::InsertTask(key, "Rapat jam sembilan " + std::to_string(++n))).Run();
        connection.Close();
    }
    state.SetLabel(mode);
}
BENCHMARK(BM_SaveNoteWithoutTransaction)->DenseRange(0, 3)->UseRealTime();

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
