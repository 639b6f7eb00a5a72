#include "store/modSettings.h"

#include "platform/shell/ErrObject.h"
#include "store/DbConnection.h"
#include "store/modDbPath.h"
#include "store/modSql.h"

namespace modSettings {

namespace {

DbConnection OpenTaskFile() {
    DbConnection connection;
    connection.OpenFile(modDbPath::GetTaskDbPath());
    connection.PrepareConnection("");
    return connection;
}

// Reads one column from every SkinConfig row and keeps the last value; any
// failing step gives `fallback` instead.
template <typename T, typename Convert>
T ReadLastRow(const char* column, T fallback, Convert convert) {
    try {
        DbConnection connection = OpenTaskFile();
        DbResultSet rows = connection.Query(modSql::SelectSkinConfig());
        T value = fallback;
        while (!rows.NextRow(1)) value = convert(rows.Field(column, true));
        rows.Close();
        connection.Close();
        return value;
    } catch (const plat::ErrObject&) {
        return fallback;
    }
}

void RunUpdate(const std::string& sql) {
    try {
        DbConnection connection = OpenTaskFile();
        DbResultSet result = connection.Query(sql);
        result.Run();
        result.Close();
        connection.Close();
    } catch (const plat::ErrObject&) {
        // Settings are not worth a message: the next start uses the defaults.
    }
}

}  // namespace

std::string GetSelectedSkin() {
    return ReadLastRow<std::string>("SelectedSkin", "", [](const DbValue& v) { return v.Text(); });
}

int16_t GetLeftPosition() {
    return ReadLastRow<int16_t>("LeftPosition", 0, [](const DbValue& v) { return v.Int16(); });
}

int16_t GetTopPosition() {
    return ReadLastRow<int16_t>("TopPosition", 0, [](const DbValue& v) { return v.Int16(); });
}

void SetSelectedSkin(const std::string& skinName) {
    RunUpdate(modSql::UpdateSelectedSkin(skinName));
}

void SetLeftPosition(int16_t left) { RunUpdate(modSql::UpdateLeftPosition(left)); }

void SetTopPosition(int16_t top) { RunUpdate(modSql::UpdateTopPosition(top)); }

void SaveWindowPosition(int16_t left, int16_t top) {
    SetLeftPosition(left);
    SetTopPosition(top);
}

}  // namespace modSettings
