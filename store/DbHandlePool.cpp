#include "store/DbHandlePool.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// What stat tells of a file. Which file it is and who may write it are fixed
// when a handle opens it: the engine chose then between read-write and
// read-only. Size and times tell whether anybody wrote to it since.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool SameFileAndAccess(const FileState& other) const {
        return device == other.device && inode == other.inode && mode == other.mode &&
               owner == other.owner && group == other.group;
    }
    bool Unchanged(const FileState& other) const {
        return SameFileAndAccess(other) && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileState> StateOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileState{st.st_dev, st.st_ino,  st.st_mode, st.st_uid,
                     st.st_gid, st.st_size, st.st_mtim, st.st_ctim};
}

bool InWriteAheadMode(sqlite3* db) {
    bool wal = false;
    sqlite3_exec(
        db, "PRAGMA journal_mode",
        [](void* out, int, char** values, char**) {
            *static_cast<bool*>(out) = values[0] && sqlite3_stricmp(values[0], "wal") == 0;
            return 0;
        },
        &wal, nullptr);
    return wal;
}

// One engine handle and what is known of it. Owned by the pool while idle
// and by the deleter of its shared_ptr while in use.
struct Handle {
    sqlite3* db = nullptr;
    std::string path;
    FileState opened;    // when the handle opened the file
    FileState returned;  // when the handle last came back
    bool prepared = false;
    bool writeAheadLogTried = false;
    bool broken = false;

    ~Handle() {
        // The engine leaves the log of a file that was moved or removed while
        // open where it is, and whatever file next bears the name would take
        // it for its own. Fold it into the file it belongs to and empty it.
        int moved = 0;
        sqlite3_busy_timeout(db, 0);
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
            moved) {
            sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        } else if (prepared && !sqlite3_db_readonly(db, "main") &&
                   sqlite3_next_stmt(db, nullptr) == nullptr && InWriteAheadMode(db)) {
            // Back to the rollback journal, which folds the log into the file:
            // a file in write-ahead mode cannot be read where its log cannot
            // be made. Refused at once while another program has the file
            // open; the last one to close it turns it back. A file a crash
            // left in write-ahead mode is turned back here too.
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(db);
    }
};

// At most one idle handle per path. Handles are closed after the lock is
// released (locals go in reverse order): the last close of a file writes the
// log back into it, which takes a while.
class Idle {
public:
    ~Idle() { CloseAll(); }

    std::unique_ptr<Handle> Take(const std::string& path) {
        std::lock_guard lock(mutex_);
        auto it = handles_.find(path);
        if (it == handles_.end()) return nullptr;
        std::unique_ptr<Handle> handle = std::move(it->second);
        handles_.erase(it);
        return handle;
    }

    // When two connections to one file were open at once, the later stays.
    void Keep(std::unique_ptr<Handle> handle) {
        std::unique_ptr<Handle> displaced;
        std::lock_guard lock(mutex_);
        displaced = std::exchange(handles_[handle->path], std::move(handle));
    }

    void CloseAll() {
        std::map<std::string, std::unique_ptr<Handle>> closing;
        std::lock_guard lock(mutex_);
        closing.swap(handles_);
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Handle>> handles_;
};

Idle& Pool() {
    static Idle pool;
    return pool;
}

// The deleter of a handle's shared_ptr, called when its last owner lets go.
struct GiveBack {
    Handle* handle;

    void operator()(sqlite3*) const noexcept {
        std::unique_ptr<Handle> owned(handle);
        try {
            sqlite3* db = owned->db;
            // Closing the handle used to undo an unfinished transaction; a
            // kept handle must not carry one into the next operation.
            if (!owned->broken && !sqlite3_get_autocommit(db) &&
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
                owned->broken = true;
            if (owned->broken || sqlite3_next_stmt(db, nullptr)) return;
            // Replaced, removed or re-permissioned while in use: the handle
            // no longer matches what is at the path.
            std::optional<FileState> now = StateOf(owned->path);
            if (!now || !now->SameFileAndAccess(owned->opened)) return;
            owned->returned = *now;
            Pool().Keep(std::move(owned));
        } catch (...) {
            // Out of memory while keeping it: the handle is simply closed.
        }
    }
};

Handle* HandleOf(const std::shared_ptr<sqlite3>& db) {
    GiveBack* giveBack = std::get_deleter<GiveBack>(db);
    return giveBack ? giveBack->handle : nullptr;
}

}  // namespace

std::shared_ptr<sqlite3> DbHandlePool::Take(const std::string& path) {
    std::unique_ptr<Handle> handle = Pool().Take(path);
    if (!handle) return nullptr;
    // The kept handle must be closed before the file is opened again: it
    // would fold its log into whatever file then bears the name.
    std::optional<FileState> now = StateOf(path);
    if (!now || !now->Unchanged(handle->returned)) return nullptr;
    Handle* raw = handle.release();
    return std::shared_ptr<sqlite3>(raw->db, GiveBack{raw});
}

std::shared_ptr<sqlite3> DbHandlePool::Adopt(const std::string& path, sqlite3* db) {
    std::unique_ptr<Handle> handle;
    try {
        handle = std::make_unique<Handle>();
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    handle->db = db;
    handle->path = path;
    // The engine opened the file just before. A file gone or swapped in that
    // instant could not be told apart later, so such a handle is not kept.
    if (std::optional<FileState> now = StateOf(path))
        handle->opened = *now;
    else
        handle->broken = true;
    Handle* raw = handle.release();
    return std::shared_ptr<sqlite3>(db, GiveBack{raw});
}

bool DbHandlePool::IsPrepared(const std::shared_ptr<sqlite3>& db) {
    Handle* handle = HandleOf(db);
    return handle && handle->prepared;
}

void DbHandlePool::SetPrepared(const std::shared_ptr<sqlite3>& db) {
    if (Handle* handle = HandleOf(db)) handle->prepared = true;
}

bool DbHandlePool::WriteAheadLogTried(const std::shared_ptr<sqlite3>& db) {
    Handle* handle = HandleOf(db);
    return handle && handle->writeAheadLogTried;
}

void DbHandlePool::SetWriteAheadLogTried(const std::shared_ptr<sqlite3>& db) {
    if (Handle* handle = HandleOf(db)) handle->writeAheadLogTried = true;
}

void DbHandlePool::NoteEngineError(const std::shared_ptr<sqlite3>& db, int code) {
    switch (code & 0xFF) {
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_READONLY:  // among them: the file moved, its log cannot be made
            if (Handle* handle = HandleOf(db)) handle->broken = true;
            break;
        default:
            break;  // the statement failed; the handle is fine
    }
}

void DbHandlePool::CloseAll() {
    Pool().CloseAll();
}
