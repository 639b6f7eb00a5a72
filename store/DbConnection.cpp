#include "store/DbConnection.h"

#include <sqlite3.h>

#include <utility>

#include "platform/shell/ErrObject.h"

namespace {

constexpr const char* kClass = "DbConnection";

[[noreturn]] void RaiseEngineError(int code, sqlite3* db) {
    plat::RaiseError(code & 0xFF, kClass, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

// A statement compiled from text and finalized unless handed on.
struct Compiled {
    sqlite3_stmt* statement = nullptr;
    ~Compiled() { sqlite3_finalize(statement); }
    sqlite3_stmt* Release() { return std::exchange(statement, nullptr); }
};

}  // namespace

void DbConnection::OpenFile(const std::string& path) {
    Close();
    if (path.empty() || path.find('\0') != std::string::npos)
        plat::RaiseError(SQLITE_CANTOPEN, kClass, "Invalid database file name");

    // Read-write without create: a missing file fails instead of appearing
    // empty. The engine falls back to read-only by itself when the file is
    // write-protected, which is how the shipped calendar file may be installed.
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    std::shared_ptr<sqlite3> db(raw, [](sqlite3* d) { sqlite3_close_v2(d); });
    if (code != SQLITE_OK) RaiseEngineError(code, raw);

    // Two running copies share the task file: a statement that meets the
    // other copy's lock waits for it instead of failing and dropping a note.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    db_ = std::move(db);
}

void DbConnection::PrepareConnection(const std::string& text) {
    RequireOpen("PrepareConnection");
    if (!text.empty())
        plat::RaiseError(SQLITE_MISUSE, kClass, "PrepareConnection takes the empty text");
    // Commits are flushed to disk before they return (FULL), and the rollback
    // journal is kept between transactions with its header zeroed (PERSIST):
    // of the crash-safe modes measured with one connection per operation this
    // needs the fewest flushes, and its commit point is itself flushed.
    int code = sqlite3_exec(db_.get(), "PRAGMA journal_mode=PERSIST; PRAGMA synchronous=FULL",
                            nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) RaiseEngineError(code, db_.get());

    // Reading the schema makes the engine read and check the file header.
    Compiled probe;
    code = sqlite3_prepare_v2(db_.get(), "SELECT 1 FROM sqlite_schema LIMIT 1", -1,
                                  &probe.statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(probe.statement);
        if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
    }
    if (code != SQLITE_OK) RaiseEngineError(code, db_.get());
}

DbResultSet DbConnection::Query(const std::string& sql) {
    RequireOpen("Query");
    if (sql.find('\0') != std::string::npos)
        plat::RaiseError(SQLITE_MISUSE, kClass, "The statement holds a NUL character");

    Compiled compiled;
    const char* tail = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                  &compiled.statement, &tail);
    if (code != SQLITE_OK) RaiseEngineError(code, db_.get());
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
    return DbResultSet(db_, compiled.Release());
}

void DbConnection::Close() { db_.reset(); }

void DbConnection::RequireOpen(const char* operation) const {
    if (!db_)
        plat::RaiseError(SQLITE_MISUSE, kClass,
                         std::string(operation) + " on a connection that is not open");
}
