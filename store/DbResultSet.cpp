#include "store/DbResultSet.h"

#include <sqlite3.h>

#include <utility>

#include "platform/shell/ErrObject.h"
#include "store/DbHandlePool.h"

namespace {
constexpr const char* kClass = "DbResultSet";
}

DbResultSet::DbResultSet(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement)
    : db_(std::move(db)), statement_(statement) {}

DbResultSet::~DbResultSet() { Close(); }

DbResultSet::DbResultSet(DbResultSet&& other) noexcept
    : db_(std::move(other.db_)),
      statement_(std::exchange(other.statement_, nullptr)),
      rowsRead_(other.rowsRead_),
      columns_(std::move(other.columns_)),
      rows_(std::move(other.rows_)),
      current_(other.current_) {}

DbResultSet& DbResultSet::operator=(DbResultSet&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::move(other.db_);
        statement_ = std::exchange(other.statement_, nullptr);
        rowsRead_ = other.rowsRead_;
        columns_ = std::move(other.columns_);
        rows_ = std::move(other.rows_);
        current_ = other.current_;
    }
    return *this;
}

int32_t DbResultSet::RowCount(bool /*exact*/) {
    RequireOpen("RowCount");
    ReadAllRows();
    return static_cast<int32_t>(rows_.size());
}

bool DbResultSet::NextRow(int16_t step) {
    RequireOpen("NextRow");
    if (step < 1) plat::RaiseError(SQLITE_MISUSE, kClass, "NextRow needs a step of at least 1");
    ReadAllRows();
    if (current_ < static_cast<int64_t>(rows_.size())) current_ += step;
    if (current_ > static_cast<int64_t>(rows_.size())) current_ = rows_.size();
    return current_ >= static_cast<int64_t>(rows_.size());
}

DbValue DbResultSet::Field(std::string_view column, bool /*asValue*/) {
    RequireOpen("Field");
    if (current_ < 0 || current_ >= static_cast<int64_t>(rows_.size()))
        plat::RaiseError(SQLITE_MISUSE, kClass, "There is no current row");
    for (size_t i = 0; i < columns_.size(); ++i) {
        const std::string& name = columns_[i];
        if (name.size() == column.size() &&
            sqlite3_strnicmp(name.data(), column.data(), static_cast<int>(name.size())) == 0)
            return rows_[current_][i];
    }
    plat::RaiseError(SQLITE_RANGE, kClass, "No such column: " + std::string(column));
}

void DbResultSet::Run() {
    RequireOpen("Run");
    sqlite3_reset(statement_);
    int code;
    while ((code = sqlite3_step(statement_)) == SQLITE_ROW) {
    }
    if (code != SQLITE_DONE) RaiseEngineError(code);
}

void DbResultSet::Close() {
    if (statement_) sqlite3_finalize(statement_);
    statement_ = nullptr;
    db_.reset();
}

// The whole result is read on first use: the callers' results are a month's
// holidays or a day's 24 notes, and a known row count needs every row anyway.
void DbResultSet::ReadAllRows() {
    if (rowsRead_) return;
    int count = sqlite3_column_count(statement_);
    columns_.clear();
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement_, i);
        columns_.emplace_back(name ? name : "");
    }
    int code;
    while ((code = sqlite3_step(statement_)) == SQLITE_ROW) {
        Row row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(statement_, i)) {
                case SQLITE_INTEGER:
                    row.emplace_back(DbValue::Storage(
                        static_cast<int64_t>(sqlite3_column_int64(statement_, i))));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(DbValue::Storage(sqlite3_column_double(statement_, i)));
                    break;
                case SQLITE_NULL:
                    row.emplace_back();
                    break;
                default: {
                    // Text and blobs: the pointer first, then the byte count.
                    auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
                    int size = sqlite3_column_bytes(statement_, i);
                    row.emplace_back(DbValue::Storage(std::string(bytes ? bytes : "", size)));
                }
            }
        }
        rows_.push_back(std::move(row));
    }
    if (code != SQLITE_DONE) {
        rows_.clear();
        RaiseEngineError(code);
    }
    rowsRead_ = true;
}

void DbResultSet::RequireOpen(const char* operation) const {
    if (!statement_)
        plat::RaiseError(SQLITE_MISUSE, kClass,
                         std::string(operation) + " on a result set that is closed");
}

void DbResultSet::RaiseEngineError(int code) const {
    DbHandlePool::NoteEngineError(db_, code);
    plat::RaiseError(code & 0xFF, kClass, sqlite3_errmsg(db_.get()));
}
