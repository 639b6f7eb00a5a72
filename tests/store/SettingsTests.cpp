// The settings operations: the stored skin name and window position, and
// their silent failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "store/modSettings.h"
#include "tests/store/StoreFixture.h"

namespace fs = std::filesystem;

namespace {

class Settings : public StoreTest {
protected:
    std::string Row(int id) {
        return QueryRaw(folder.TaskDb(),
                        "SELECT SelectedSkin || '|' || LeftPosition || '|' || TopPosition "
                        "FROM SkinConfig WHERE ID = " + std::to_string(id));
    }
};

TEST_F(Settings, ShippedDefaultsAndRoundTrip) {
    EXPECT_EQ(modSettings::GetSelectedSkin(), "ZeltoBlue");
    EXPECT_EQ(modSettings::GetLeftPosition(), 0);
    EXPECT_EQ(modSettings::GetTopPosition(), 0);

    const std::string awkward = "Ana's \"Night\"; -- /* Malam 🌙 */";
    modSettings::SetSelectedSkin(awkward);
    modSettings::SaveWindowPosition(-150, 32767);
    EXPECT_EQ(modSettings::GetSelectedSkin(), awkward);
    EXPECT_EQ(modSettings::GetLeftPosition(), -150);
    EXPECT_EQ(modSettings::GetTopPosition(), 32767);
    modSettings::SaveWindowPosition(-32768, 4500);
    EXPECT_EQ(modSettings::GetLeftPosition(), -32768);
    EXPECT_EQ(modSettings::GetTopPosition(), 4500);
}

TEST_F(Settings, ReadsTakeTheLastRowAndWritesOnlyRowOne) {
    ExecRaw(folder.TaskDb(), "INSERT INTO SkinConfig VALUES (2, 'Second', 30, 40)");
    EXPECT_EQ(modSettings::GetSelectedSkin(), "Second");
    EXPECT_EQ(modSettings::GetLeftPosition(), 30);
    EXPECT_EQ(modSettings::GetTopPosition(), 40);

    modSettings::SetSelectedSkin("Mine");
    modSettings::SaveWindowPosition(1, 2);
    EXPECT_EQ(Row(1), "Mine|1|2");
    EXPECT_EQ(Row(2), "Second|30|40");
}

TEST_F(Settings, UpdateWithoutRowOneChangesNothing) {
    ExecRaw(folder.TaskDb(), "DELETE FROM SkinConfig");
    modSettings::SetSelectedSkin("Mine");
    modSettings::SaveWindowPosition(1, 2);
    EXPECT_EQ(QueryRaw(folder.TaskDb(), "SELECT count(*) FROM SkinConfig"), "0");
    EXPECT_EQ(modSettings::GetSelectedSkin(), "");
    EXPECT_EQ(modSettings::GetLeftPosition(), 0);
}

TEST_F(Settings, MissingTaskFileReadsEmptyAndWritesNothing) {
    fs::remove(folder.TaskDb());
    EXPECT_EQ(modSettings::GetSelectedSkin(), "");
    EXPECT_EQ(modSettings::GetLeftPosition(), 0);
    EXPECT_EQ(modSettings::GetTopPosition(), 0);
    modSettings::SaveWindowPosition(120, 240);
    modSettings::SetSelectedSkin("Mine");
    EXPECT_FALSE(fs::exists(folder.TaskDb()));
}

// Each case damages the task file in one way; every read then gives its
// empty result and nothing is raised.
TEST_F(Settings, BadTaskFilesGiveEmptyResults) {
    struct {
        const char* name;
        const char* sql;       // run on a fresh file made from task.sql, or
        const char* content;   // the file's whole content instead
        const char* skin;      // what GetSelectedSkin still reads
        int top;               // and GetTopPosition
    } cases[] = {
        {"empty file", nullptr, "", "", 0},
        {"random bytes", nullptr, "\x13\x37 not a database at all \xff\xfe", "", 0},
        {"no SkinConfig", "DROP TABLE SkinConfig", nullptr, "", 0},
        {"no LeftPosition column",
         "DROP TABLE SkinConfig; CREATE TABLE SkinConfig (ID INTEGER PRIMARY KEY, "
         "SelectedSkin TEXT, TopPosition INTEGER); INSERT INTO SkinConfig VALUES (1, 'Kept', 5)",
         nullptr, "Kept", 5},
        {"position not a number", "UPDATE SkinConfig SET LeftPosition = 'left', TopPosition = ''",
         nullptr, "ZeltoBlue", 0},
        {"position beyond 16 bits",
         "UPDATE SkinConfig SET LeftPosition = 40000, TopPosition = -40000", nullptr, "ZeltoBlue",
         0},
        {"empty values", "UPDATE SkinConfig SET SelectedSkin = NULL, LeftPosition = NULL, "
                         "TopPosition = NULL", nullptr, "", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder.TaskDb());
        if (c.content) {
            std::ofstream(folder.TaskDb(), std::ios::binary) << c.content;
        } else {
            MakeDbFromSource(folder.TaskDb(), "task.sql");
            ExecRaw(folder.TaskDb(), c.sql);
        }
        EXPECT_EQ(modSettings::GetSelectedSkin(), c.skin);
        EXPECT_EQ(modSettings::GetLeftPosition(), 0);
        EXPECT_EQ(modSettings::GetTopPosition(), c.top);
        EXPECT_NO_THROW(modSettings::SaveWindowPosition(1, 2));
    }
}

}  // namespace
