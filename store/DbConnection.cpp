#include "store/DbConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/shell/ErrObject.h"
#include "store/DbHandlePool.h"

namespace {

constexpr const char* kClass = "DbConnection";

// A statement compiled from text and finalized unless handed on.
struct Compiled {
    sqlite3_stmt* statement = nullptr;
    ~Compiled() { sqlite3_finalize(statement); }
    sqlite3_stmt* Release() { return std::exchange(statement, nullptr); }
};

// A handle that could only read a file in write-ahead mode leaves the log
// and its index beside the file, made with the file's permissions of then.
// Once the file may be written again the engine still cannot write that
// index, and every save fails. The engine gives these files the permissions
// of the database file when it makes them; where they are ours, they get
// them again.
void RestoreLogPermissions(const std::string& path) {
    struct stat file;
    if (stat(path.c_str(), &file) != 0 || !(file.st_mode & S_IWUSR)) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string log = path + suffix;
        struct stat st;
        if (stat(log.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            !(st.st_mode & S_IWUSR))
            chmod(log.c_str(), file.st_mode & 0777);
    }
}

// Every commit in write-ahead mode is folded into the file itself and the
// log emptied before the commit returns: once a note is saved, the task file
// alone holds it, so a copy of that one file is a whole backup, and a log
// left behind by a crash holds nothing that could be laid over an older copy
// of the file put back in its place. A checkpoint kept waiting by another
// program's reader leaves the commit in the log, where it is just as safe;
// the next commit folds it in.
int FoldLogIntoFile(void*, sqlite3* db, const char* schema, int /*framesInLog*/) {
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return SQLITE_OK;
}

}  // namespace

void DbConnection::OpenFile(const std::string& path) {
    Close();
    if (path.empty() || path.find('\0') != std::string::npos)
        plat::RaiseError(SQLITE_CANTOPEN, kClass, "Invalid database file name");

    if (std::shared_ptr<sqlite3> kept = DbHandlePool::Take(path)) {
        db_ = std::move(kept);
        return;
    }

    // Read-write without create: a missing file fails instead of appearing
    // empty. The engine falls back to read-only by itself when the file is
    // write-protected, which is how the shipped calendar file may be installed.
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK) {
        std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        sqlite3_close_v2(raw);
        plat::RaiseError(code & 0xFF, kClass, message);
    }

    // Two running copies share the task file: a statement that meets the
    // other copy's lock waits for it instead of failing and dropping a note.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_wal_hook(raw, FoldLogIntoFile, nullptr);
    if (!sqlite3_db_readonly(raw, "main")) RestoreLogPermissions(path);
    db_ = DbHandlePool::Adopt(path, raw);
}

void DbConnection::PrepareConnection(const std::string& text) {
    RequireOpen("PrepareConnection");
    if (!text.empty())
        plat::RaiseError(SQLITE_MISUSE, kClass, "PrepareConnection takes the empty text");
    // A kept handle was checked and set up when it was opened, and the pool
    // hands it out only while the file is unchanged since.
    if (DbHandlePool::IsPrepared(db_)) return;

    // Reading the schema makes the engine read and check the file header.
    // The probe is finalized before the journal is changed: a statement
    // left on a row holds a read transaction open.
    bool holdsTables = false;
    {
        Compiled probe;
        int code = sqlite3_prepare_v2(db_.get(), "SELECT 1 FROM sqlite_schema LIMIT 1", -1,
                                      &probe.statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(probe.statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE) RaiseEngineError(code);
        holdsTables = code == SQLITE_ROW;
    }

    // Commits are flushed to disk before they return.
    int code = sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) RaiseEngineError(code);
    // A file without tables (an empty file, say) is never given a log:
    // writing to it must not turn it into a database.
    if (!holdsTables) DbHandlePool::SetWriteAheadLogTried(db_);
    DbHandlePool::SetPrepared(db_);
}

// With a write-ahead log a commit appends to the log and flushes it; with
// synchronous FULL the note is on disk when COMMIT returns, and FoldLogIntoFile
// then writes it into the file and empties the log. That costs about as much
// as a rollback journal (bench_store compares them), and a crash halfway
// through leaves a log that the next open lays over the same file it came
// from. A file gets the log only when it is
// first written (the calendar file, only ever read, never does), and gets its
// rollback journal back when the kept handle closes: a file at rest stays
// readable from a folder or medium that nobody may write.
void DbConnection::UseWriteAheadLogBeforeWriting(sqlite3_stmt* statement) {
    if (DbHandlePool::WriteAheadLogTried(db_) || sqlite3_db_readonly(db_.get(), "main") ||
        !sqlite3_get_autocommit(db_.get()))
        return;
    // Opening a transaction is the first write of a save, though the
    // statement itself changes nothing yet.
    const char* text = sqlite3_sql(statement);
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (sqlite3_stmt_readonly(statement) && sqlite3_strnicmp(text, "BEGIN", 5) != 0) return;
    DbHandlePool::SetWriteAheadLogTried(db_);
    // A folder the user may not write cannot take the log beside the file,
    // and another program may be reading: either way the file keeps its
    // rollback journal and the statement runs as it always did.
    sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

DbResultSet DbConnection::Query(const std::string& sql) {
    RequireOpen("Query");
    if (sql.find('\0') != std::string::npos)
        plat::RaiseError(SQLITE_MISUSE, kClass, "The statement holds a NUL character");

    Compiled compiled;
    const char* tail = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                  &compiled.statement, &tail);
    if (code != SQLITE_OK) RaiseEngineError(code);
    if (!compiled.statement) plat::RaiseError(SQLITE_MISUSE, kClass, "The statement is empty");

    // Whatever follows the first statement may only be blanks or comments:
    // a second statement would be run by nobody, or by someone unintended.
    const char* end = sql.data() + sql.size();
    while (tail && tail < end) {
        Compiled rest;
        const char* next = nullptr;
        code = sqlite3_prepare_v2(db_.get(), tail, static_cast<int>(end - tail), &rest.statement,
                                  &next);
        if (code != SQLITE_OK || rest.statement || next == tail)
            plat::RaiseError(SQLITE_MISUSE, kClass, "Only one statement may be run at a time");
        tail = next;
    }
    UseWriteAheadLogBeforeWriting(compiled.statement);
    return DbResultSet(db_, compiled.Release());
}

void DbConnection::Close() { db_.reset(); }

void DbConnection::RequireOpen(const char* operation) const {
    if (!db_)
        plat::RaiseError(SQLITE_MISUSE, kClass,
                         std::string(operation) + " on a connection that is not open");
}

void DbConnection::RaiseEngineError(int code) const {
    DbHandlePool::NoteEngineError(db_, code);
    plat::RaiseError(code & 0xFF, kClass, sqlite3_errmsg(db_.get()));
}
