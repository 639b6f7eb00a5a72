// Keeps the engine handle of a database file open between the program's
// operations. Each operation opens and closes its own DbConnection; opening a
// handle, setting it up and reading the schema every time cost several times
// more than a durable save itself, so a handle whose last owner lets go waits
// here, one per file path, for the next connection to the same file.
#pragma once

#include <memory>
#include <string>

struct sqlite3;

class DbHandlePool {
public:
    // The idle handle kept for `path`, provided the file there is still the
    // one it was opened on and nothing has touched it since (same file, size,
    // times, owner and permissions). Otherwise the kept handle is closed and
    // the result is null: the caller opens the file afresh, so a replaced,
    // removed, rewritten or re-permissioned file behaves as on a first open.
    static std::shared_ptr<sqlite3> Take(const std::string& path);

    // Hands a handle just opened on `path` to its first owner. When the last
    // owner lets go, an open transaction is rolled back and the handle comes
    // back to the pool, unless it can no longer be trusted: then it is closed.
    static std::shared_ptr<sqlite3> Adopt(const std::string& path, sqlite3* db);

    // Whether the connection settings have been made on the handle; they last
    // as long as the handle does.
    static bool IsPrepared(const std::shared_ptr<sqlite3>& db);
    static void SetPrepared(const std::shared_ptr<sqlite3>& db);

    // Whether the handle has tried to give its file a write-ahead log. A
    // handle that did gives the file its rollback journal back when it
    // closes, unless another program still has the file open.
    static bool WriteAheadLogTried(const std::shared_ptr<sqlite3>& db);
    static void SetWriteAheadLogTried(const std::shared_ptr<sqlite3>& db);

    // Every engine error a handle meets is reported here. After one saying
    // that the file, the disk or the handle itself is in doubt, the handle is
    // closed when its owners let go instead of being kept.
    static void NoteEngineError(const std::shared_ptr<sqlite3>& db, int code);

    // Closes every idle handle. The last handle on a file folds the
    // write-ahead log back into the file and removes it, and the file gets
    // its rollback journal back. Runs by itself at process exit.
    static void CloseAll();
};
