// The result of one statement on a DbConnection: the rows of a SELECT, read
// one at a time, or the execution of a statement that returns none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/DbValue.h"

struct sqlite3;
struct sqlite3_stmt;

class DbResultSet {
public:
    // Made by DbConnection::Query; holds the connection open until it is closed.
    DbResultSet(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement);
    ~DbResultSet();
    DbResultSet(DbResultSet&& other) noexcept;
    DbResultSet& operator=(DbResultSet&& other) noexcept;
    DbResultSet(const DbResultSet&) = delete;
    DbResultSet& operator=(const DbResultSet&) = delete;

    // Number of rows the statement produces. The flag is accepted for the
    // callers' sake and has no effect.
    int32_t RowCount(bool exact);

    // Moves `step` rows on (the first call lands on the first row); true when
    // there is no current row any more.
    bool NextRow(int16_t step);

    // The named column of the current row; names compare without regard to case.
    DbValue Field(std::string_view column, bool asValue);

    // Executes a statement that returns no rows.
    void Run();

    void Close();

private:
    using Row = std::vector<DbValue>;

    void ReadAllRows();
    void RequireOpen(const char* operation) const;
    [[noreturn]] void RaiseEngineError(int code) const;

    std::shared_ptr<sqlite3> db_;
    sqlite3_stmt* statement_ = nullptr;
    bool rowsRead_ = false;
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
    // Index of the current row; -1 before the first NextRow.
    int64_t current_ = -1;
};
