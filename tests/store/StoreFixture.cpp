#include "tests/store/StoreFixture.h"

#include <grp.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/shell/AppFolder.h"
#include "store/DbHandlePool.h"

namespace fs = std::filesystem;

TempAppFolder::TempAppFolder() {
    std::string pattern = (fs::temp_directory_path() / "zelto-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
    MakeDbFromSource(CalendarDb(), "calendar.sql");
    MakeDbFromSource(TaskDb(), "task.sql");
    plat::SetAppFolder(path_.string());
}

TempAppFolder::~TempAppFolder() {
    plat::SetAppFolder(std::nullopt);
    // The handles kept on the folder's files go before the files do.
    DbHandlePool::CloseAll();
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void ExecRaw(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
    char* error = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "") << " in: " << sql.substr(0, 200);
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string QueryRaw(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "<none>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? std::string(text, sqlite3_column_bytes(statement, 0)) : "<null>";
        }
        sqlite3_finalize(statement);
    } else {
        result = "<cannot open>";
    }
    sqlite3_close(db);
    return result;
}

void MakeDbFromSource(const std::string& file, const std::string& sourceName) {
    std::ifstream source(std::string(ZELTO_DATA_DIR) + "/" + sourceName);
    ASSERT_TRUE(source) << "missing data/" << sourceName;
    std::stringstream sql;
    sql << source.rdbuf();
    ExecRaw(file, sql.str());
}

std::string AsUnprivilegedUser(const fs::path& folder, const std::function<std::string()>& body) {
    if (geteuid() != 0) return body();

    constexpr uid_t kNobody = 65534;
    std::error_code ignored;
    lchown(folder.c_str(), kNobody, kNobody);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ignored))
        lchown(entry.path().c_str(), kNobody, kNobody);

    // A handle must not cross into the child: its locks stay with this process.
    DbHandlePool::CloseAll();
    int channel[2];
    if (pipe(channel) != 0) return "<no pipe>";
    pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return "<no fork>";
    }
    if (child == 0) {
        close(channel[0]);
        std::string result = "<root kept>";
        if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0) {
            try {
                result = body();
            } catch (const std::exception& e) {
                result = std::string("<raised ") + e.what() + ">";
            }
            DbHandlePool::CloseAll();  // as at the program's exit
        }
        for (size_t sent = 0; sent < result.size();) {
            ssize_t n = write(channel[1], result.data() + sent, result.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "<child failed>";
    return result;
}

std::vector<SpoiledFile> UnreadableFiles(const std::string& table) {
    auto randomBytes = [](const std::string& file, std::streamoff from, size_t count) {
        std::mt19937 bytes(7);
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        if (!out) out.open(file, std::ios::out | std::ios::binary);
        out.seekp(from);
        for (size_t i = 0; i < count; ++i) out.put(static_cast<char>(bytes()));
    };
    return {
        {"missing", [](const std::string& file) { fs::remove(file); }},
        {"empty", [](const std::string& file) { std::ofstream out(file, std::ios::trunc); }},
        {"text", [](const std::string& file) {
             std::ofstream(file, std::ios::trunc) << std::string(4096, 'x');
         }},
        {"random bytes",
         [=](const std::string& file) {
             fs::remove(file);
             randomBytes(file, 0, 8192);
         }},
        {"pages after the schema damaged",
         [=](const std::string& file) {
             randomBytes(file, 4096, static_cast<size_t>(fs::file_size(file)) - 4096);
         }},
        {"no table", [=](const std::string& file) { ExecRaw(file, "DROP TABLE " + table); }},
        {"a folder",
         [](const std::string& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
    };
}

void DropDateFinish(const std::string& calendarFile) {
    ExecRaw(calendarFile,
            "DROP TABLE SpecialDate;"
            "CREATE TABLE SpecialDate (Month INTEGER, Year INTEGER, DateStart INTEGER,"
            "                          Description TEXT);"
            "INSERT INTO SpecialDate VALUES (12, 2009, 10, 'No finish'), (1, 2006, 3, 'No finish');");
}
