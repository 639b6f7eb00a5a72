// The main window on the headless platform: start-up layout and its numbers,
// the size lock, the show/hide button, the stored position, the Skin menu,
// and the notes it must not lose at shut-down.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "app/frmMain.h"
#include "app/ucDateDescription.h"
#include "platform/controls/Frame.h"
#include "calendar/ucCalendar.h"
#include "planner/ucTask.h"
#include "planner/ucTaskManager.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/TextBox.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/OpenUrl.h"
#include "skin/cSkinConfiguration.h"
#include "store/modSettings.h"
#include "tests/skin/SkinFixtures.h"
#include "tests/store/StoreFixture.h"

namespace {

using namespace plat;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetPlatform();
        test::SetToday(CivilDate{2009, 12, 5});
        folder.emplace();
    }
    void TearDown() override {
        window.reset();
        folder.reset();
        test::ResetPlatform();
    }
    frmMain& Start() {
        window = std::make_unique<frmMain>();
        window->Start();
        PumpMessages();
        return *window;
    }
    RECT WindowRect() {
        RECT r;
        GetWindowRect(window->hWnd(), &r);
        return r;
    }
    std::optional<TempAppFolder> folder;
    std::unique_ptr<frmMain> window;
};

TEST_F(MainWindowTest, StartUpLaysOutTheWindowWithItsFixedNumbers) {
    frmMain& w = Start();
    EXPECT_EQ(w.ucTaskManager1->Top(), 4015);
    EXPECT_EQ(w.FullHeight, 9565);
    EXPECT_EQ(w.FixedWidth, 3535);
    EXPECT_EQ(w.ucDateDescription1->Top(), 2655);
    EXPECT_EQ(w.Width(), 3535);
    EXPECT_EQ(w.Height(), 9565);
    EXPECT_TRUE(w.TaskPanelShown);
    EXPECT_TRUE(IsWindowVisible(w.hWnd()));
    // Today's date and its notes are shown; the calendar's title strip is navy.
    EXPECT_EQ(w.lblSelectedDate->Caption(), "December 05, 2009");
    EXPECT_EQ(w.Planner.SelectedDay, "05");
}

TEST_F(MainWindowTest, SizeIsLockedAndTheButtonShowsAndHidesTheSheet) {
    frmMain& w = Start();
    RECT full = WindowRect();
    // A resize by anyone else snaps back.
    MoveWindow(w.hWnd(), full.left, full.top, 400, 300, TRUE);
    EXPECT_EQ(WindowRect(), full);

    auto clickButton = [&] {
        POINT p = test::ClientToScreenPoint(w.fmSelectedDate->hWnd(), TwipsToPixels(2880 + 100), TwipsToPixels(120 + 100));
        test::Click(p.x, p.y);
    };
    clickButton();
    EXPECT_FALSE(w.TaskPanelShown);
    EXPECT_EQ(w.CollapsedHeight, 9565 - 4555);
    EXPECT_EQ(w.imgTaskCommand->Picture(), w.imgTaskShow->Picture());
    MoveWindow(w.hWnd(), full.left, full.top, 400, 700, TRUE);
    EXPECT_EQ(WindowRect().bottom - WindowRect().top, TwipsToPixels(9565 - 4555));
    clickButton();
    EXPECT_TRUE(w.TaskPanelShown);
    EXPECT_EQ(WindowRect(), full);
    EXPECT_EQ(w.imgTaskCommand->Picture(), w.imgTaskHide->Picture());
}

TEST_F(MainWindowTest, StoredPositionsAreKeptWhenAnyPartShowsElseThePrimaryScreenIsUsed) {
    struct {
        int left, top;
        bool kept;
    } cases[] = {
        {1500, 1500, true},
        {-1500, 300, true},      // left of the primary screen, still partly on it
        {-32768, -32768, false}, // nowhere on any screen
        {32767, 300, false},
    };
    for (auto& c : cases) {
        ExecRaw(folder->TaskDb(), "UPDATE SkinConfig SET LeftPosition = " + std::to_string(c.left) +
                                      ", TopPosition = " + std::to_string(c.top));
        frmMain& w = Start();
        RECT r = WindowRect();
        if (c.kept) {
            EXPECT_EQ(r.left, TwipsToPixels(c.left)) << c.left;
            EXPECT_EQ(r.top, TwipsToPixels(c.top)) << c.top;
        } else {
            RECT common, screen{0, 0, 1024, 768};
            EXPECT_TRUE(IntersectRect(&common, &r, &screen)) << c.left;
        }
        // Shut-down stores the place the window is at now.
        w.ShutDown();
        EXPECT_EQ(QueryRaw(folder->TaskDb(), "SELECT LeftPosition FROM SkinConfig"), std::to_string(PixelsToTwips(r.left)));
        window.reset();
    }
    EXPECT_EQ(test::ProgramEnds().size(), 4u);
}

TEST_F(MainWindowTest, SkinMenuListsTheSkinFoldersAndChecksTheStoredOne) {
    std::filesystem::create_directories(folder->Path() / "Skins" / "ZeltoBlue");
    std::filesystem::create_directories(folder->Path() / "Skins" / "Autumn");
    std::filesystem::create_directories(folder->Path() / "Skins" / "zeltoblue");
    frmMain& w = Start();
    ASSERT_EQ(w.SkinCount, 3);
    ASSERT_EQ(w.mnuSkin.size(), 4u);
    EXPECT_FALSE(w.mnuSkin[0]->Visible());
    EXPECT_EQ(w.mnuSkin[1]->Caption(), "Autumn");
    EXPECT_EQ(w.mnuSkin[2]->Caption(), "ZeltoBlue");
    EXPECT_TRUE(w.mnuSkin[2]->Checked());
    EXPECT_FALSE(w.mnuSkin[3]->Checked());  // differs only in letter case
    EXPECT_FALSE(w.mnuSkin[1]->Checked());
}

// Choosing a skin applies it, moves the check mark and stores the name,
// which the next start-up checks and applies again; a name with an
// apostrophe and a space travels unchanged. A skin whose pictures cannot be
// loaded keeps the skin shown, but the choice is still checked and stored.
TEST_F(MainWindowTest, ChoosingASkinAppliesChecksAndStoresIt) {
    ASSERT_TRUE(skintest::MakeSkin(folder->Path(), "ZeltoBlue"));
    ASSERT_TRUE(skintest::MakeSkin(folder->Path(), "Ana's Skin"));
    std::filesystem::create_directories(folder->Path() / "Skins" / "Broken");  // no pictures
    auto choose = [&](frmMain& w, const std::string& name) {
        for (int i = 1; i <= w.SkinCount; ++i)
            if (w.mnuSkin[i]->Caption() == name) SendMessage(w.hWnd(), WM_COMMAND, w.mnuSkin[i]->CommandId(), 0);
    };
    auto checked = [](frmMain& w) {
        std::string names;
        for (int i = 1; i <= w.SkinCount; ++i)
            if (w.mnuSkin[i]->Checked()) names += "[" + w.mnuSkin[i]->Caption() + "]";
        return names;
    };

    frmMain& w = Start();
    ASSERT_NE(w.LoadedSkin, nullptr) << "the stored default skin is applied at start-up";
    EXPECT_EQ(w.LoadedSkin->Name(), "ZeltoBlue");

    choose(w, "Ana's Skin");
    EXPECT_EQ(w.LoadedSkin->Name(), "Ana's Skin");
    EXPECT_EQ(checked(w), "[Ana's Skin]");
    EXPECT_EQ(modSettings::GetSelectedSkin(), "Ana's Skin");

    choose(w, "Broken");
    ASSERT_NE(w.LoadedSkin, nullptr);
    EXPECT_EQ(w.LoadedSkin->Name(), "Ana's Skin") << "the skin shown stays";
    EXPECT_TRUE(IsWindowVisible(w.hWnd()));
    EXPECT_EQ(checked(w), "[Broken]");
    EXPECT_EQ(modSettings::GetSelectedSkin(), "Broken");

    choose(w, "Ana's Skin");
    window.reset();
    frmMain& again = Start();
    EXPECT_EQ(checked(again), "[Ana's Skin]");
    ASSERT_NE(again.LoadedSkin, nullptr);
    EXPECT_EQ(again.LoadedSkin->Name(), "Ana's Skin");
}

TEST_F(MainWindowTest, AStoredSkinThatCannotBeLoadedLeavesTheDefaultFrame) {
    std::filesystem::create_directories(folder->Path() / "Skins" / "ZeltoBlue");  // no pictures
    frmMain& w = Start();
    EXPECT_EQ(w.LoadedSkin, nullptr);
    EXPECT_TRUE(IsWindowVisible(w.hWnd()));
    EXPECT_NE(GetMenu(w.hWnd()), HMENU()) << "the File menu stays reachable in the default frame";
}

// Update opens the download page, the logo the home page, each handed to
// the opener as one argument.
TEST_F(MainWindowTest, UpdateAndTheLogoOpenTheSponsorsPages) {
    const std::filesystem::path opened = folder->Path() / "opened.txt";
    const std::filesystem::path opener = folder->Path() / "opener.sh";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << opened.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    SetOpenUrlCommand(opener.string());
    auto lines = [&](size_t wanted) {
        std::vector<std::string> found;
        for (int wait = 0; wait < 200 && found.size() < wanted; ++wait) {
            found.clear();
            std::ifstream in(opened);
            for (std::string line; std::getline(in, line);) found.push_back(line);
            if (found.size() < wanted) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return found;
    };

    frmMain& w = Start();
    SendMessage(w.hWnd(), WM_COMMAND, w.mnuUpdate->CommandId(), 0);
    EXPECT_EQ(lines(1), (std::vector<std::string>{"1|https://zelto.example/index.php/support/download"}));
    POINT logo = test::ClientToScreenPoint(w.picLogoZelto->hWnd(), 10, 5);
    test::Click(logo.x, logo.y);
    EXPECT_EQ(lines(2), (std::vector<std::string>{"1|https://zelto.example/index.php/support/download",
                                                 "1|https://zelto.example"}));
    SetOpenUrlCommand(std::nullopt);
}

TEST_F(MainWindowTest, ANoteBeingTypedIsSavedWhenTheProgramCloses) {
    frmMain& w = Start();
    TextBox& nine = *w.ucTaskManager1->ucTask1->txtTask[9];
    nine.SetFocus();
    test::TypeText("Rapat jam 9");
    // Closing from the frame: the box never loses the focus before the end.
    SendMessage(w.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(test::ProgramEnds().size(), 1u);
    EXPECT_EQ(QueryRaw(folder->TaskDb(), "SELECT TaskDescription FROM TaskTable WHERE TaskID = '0512200909'"),
              "Rapat jam 9");
}

// Every way out leaves the task file at rest: no log, index or journal
// beside it, everything inside it.
TEST_F(MainWindowTest, ClosingLeavesTheTaskFileStandingAlone) {
    const std::string task = folder->TaskDb();
    auto companions = [&] {
        std::string found;
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            if (std::filesystem::exists(task + suffix)) found += suffix;
        return found;
    };
    struct {
        const char* way;
        int16_t hour;
        const char* key;
    } cases[] = {{"frame", 10, "0512200910"}, {"File > Exit", 11, "0512200911"}};
    for (const auto& [way, hour, key] : cases) {
        SCOPED_TRACE(way);
        frmMain& w = Start();
        w.ucTaskManager1->ucTask1->txtTask[hour]->SetFocus();
        test::TypeText(way);
        test::Key(VK_DOWN);
        ASSERT_EQ(companions(), "-wal-shm") << "the file is in use while the program runs";
        if (std::string(way) == "frame")
            SendMessage(w.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            w.mnuExit->Click();
        EXPECT_EQ(companions(), "");
        EXPECT_EQ(QueryRaw(task, std::string("SELECT TaskDescription FROM TaskTable WHERE TaskID = '") + key + "'"), way);
        window.reset();
    }
}

}  // namespace
