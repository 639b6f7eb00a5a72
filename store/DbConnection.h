// A connection to one database file. Every database operation of the program
// opens one, runs one or two statements through Query and closes it. The
// engine handle behind it is not opened anew each time: DbHandlePool keeps it
// between operations for as long as the file stays as it was.
#pragma once

#include <memory>
#include <string>

#include "store/DbResultSet.h"

struct sqlite3;
struct sqlite3_stmt;

class DbConnection {
public:
    // How long a statement waits for another program copy's lock on the file
    // before it fails.
    static constexpr int kBusyTimeoutMs = 5000;

    DbConnection() = default;
    ~DbConnection() { Close(); }
    DbConnection(DbConnection&&) noexcept = default;
    DbConnection& operator=(DbConnection&&) noexcept = default;
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens an existing database file; a missing file fails and is never
    // created. A file the user may not write is opened for reading. Opening
    // again closes the previous file first.
    void OpenFile(const std::string& path);

    // Second set-up step: checks that the file really is a database, so that
    // a damaged file fails here rather than halfway through an operation, and
    // makes commits durable when they return. The text is reserved and must
    // be empty.
    void PrepareConnection(const std::string& text);

    // Compiles exactly one SQL statement. Several statements in one text are
    // refused. Transactions are ordinary statements: Query("BEGIN IMMEDIATE").Run().
    DbResultSet Query(const std::string& sql);

    // Releases the connection. A transaction still open is rolled back once the
    // last result set of the connection is closed too.
    void Close();

private:
    void RequireOpen(const char* operation) const;
    [[noreturn]] void RaiseEngineError(int code) const;
    void UseWriteAheadLogBeforeWriting(sqlite3_stmt* statement);

    std::shared_ptr<sqlite3> db_;
};
