#include "tests/store/StoreFixture.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/shell/AppFolder.h"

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
