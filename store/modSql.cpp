#include "store/modSql.h"

namespace modSql {

std::string QuoteText(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 8);
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted;
}

std::string SelectSpecialDates(int16_t month, int16_t year) {
    return "SELECT * FROM SpecialDate " + std::string("WHERE ") + "Month = '" +
           std::to_string(month) + "' AND " + "(Year = '" + std::to_string(year) +
           "' OR Year = 0) " + "ORDER BY DateStart";
}

std::string SelectDayTasks(std::string_view dayKey) {
    return "SELECT * FROM TaskTable " + std::string("WHERE ") + "SUBSTR(TaskID, 1, 8) = '" +
           QuoteText(dayKey) + "'";
}

std::string DeleteTask(std::string_view taskKey) {
    return "DELETE FROM TaskTable WHERE TaskID = '" + QuoteText(taskKey) + "'";
}

std::string InsertTask(std::string_view taskKey, std::string_view note) {
    return "INSERT INTO TaskTable VALUES ('" + QuoteText(taskKey) + "', '" + QuoteText(note) +
           "')";
}

std::string SelectSkinConfig() { return "SELECT * FROM SkinConfig"; }

std::string UpdateSelectedSkin(std::string_view skinName) {
    return "UPDATE SkinConfig SET SelectedSkin = '" + QuoteText(skinName) + "' WHERE ID=1";
}

std::string UpdateLeftPosition(int16_t left) {
    return "UPDATE SkinConfig SET LeftPosition = '" + std::to_string(left) + "' WHERE ID=1";
}

std::string UpdateTopPosition(int16_t top) {
    return "UPDATE SkinConfig SET TopPosition = '" + std::to_string(top) + "' WHERE ID=1";
}

}  // namespace modSql
