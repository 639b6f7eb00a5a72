// Loading and saving notes with the real day sheet on a headless form and a
// temporary task file: keys, the date strip, loads that stop silently, and
// the notes that must never be lost — a note being typed when another day is
// chosen or the program closes, a save whose insert fails, a save that fails
// and must say so.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "calendar/ucCalendar.h"
#include "planner/modTaskPersistence.h"
#include "planner/ucTask.h"
#include "planner/ucTaskManager.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/VScrollBar.h"
#include "platform/forms/Form.h"
#include "platform/host/testdriver/TestDriver.h"
#include "tests/store/StoreFixture.h"

namespace {

using namespace plat;
using namespace modTaskPersistence;

PlannerState DayOf(const std::string& day, const std::string& month, const std::string& year) {
    PlannerState state;
    state.SelectedDay = day;
    state.SelectedMonthName = month;
    state.SelectedYear = year;
    return state;
}

class PersistenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        folder.emplace();
        form = std::make_unique<Form>("frmMain");
        form->Move(0, 0, 4000, 9000);
        form->Show();
        label = &form->Add<Label>("lblSelectedDate");
        tasks = &form->Add<ucTaskManager>("ucTaskManager1");
        tasks->Move(0, 300, 3285, 4605);
        // Wired as the main window wires it.
        tasks->TaskHoursLostFocus = [this](const int16_t& hour, const std::string& text) {
            TaskHoursLostFocus(hour, text, state, *tasks);
        };
        PumpMessages();
    }
    void TearDown() override {
        tasks->TaskHoursLostFocus = nullptr;
        form.reset();
        folder.reset();
        test::ResetPlatform();
    }

    void Select(const std::string& day, const std::string& month, const std::string& year) {
        DateSelected(day, month, year, state, *label, *tasks);
    }
    TextBox& Note(int hour) { return *tasks->ucTask1->txtTask[hour]; }
    COLORREF Marker(int hour) { return tasks->ucTask1->txtBetween[hour]->BackColor(); }
    // Types into the hour's box, which keeps the focus.
    void Type(int hour, const std::string& text) {
        Note(hour).SetFocus();
        Note(hour).SetSelStart(1 << 20);
        test::TypeText(text);
    }
    void Store(const std::string& key, const std::string& text) {
        ExecRaw(folder->TaskDb(), "INSERT INTO TaskTable VALUES ('" + key + "', '" + text + "')");
    }
    std::string Stored(const std::string& key) {
        return QueryRaw(folder->TaskDb(),
                        "SELECT TaskDescription FROM TaskTable WHERE TaskID = '" + key + "'");
    }
    std::string RowCount() { return QueryRaw(folder->TaskDb(), "SELECT COUNT(*) FROM TaskTable"); }
    // Every row, "key=text;" in key order: what a test must find untouched.
    std::string AllRows() {
        return QueryRaw(folder->TaskDb(),
                        "SELECT group_concat(TaskID || '=' || TaskDescription, ';') FROM "
                        "(SELECT * FROM TaskTable ORDER BY TaskID, rowid)");
    }
    // Clicks into the box of `first` and walks down with the arrow key to
    // `last`, typing nothing.
    void WalkThrough(int first, int last) {
        Note(first).SetFocus();
        for (int hour = first; hour < last; ++hour) test::Key(VK_DOWN);
        SetFocus(form->hWnd());  // and leaves the last one too
    }
    bool Told(size_t box, const std::string& words) {
        auto boxes = test::MessageBoxes();
        return box < boxes.size() && boxes[box].text.find(words) != std::string::npos;
    }
    // Every insert of a text containing "refuse" fails, as a full disk would.
    void RefuseInserts() {
        ExecRaw(folder->TaskDb(),
                "CREATE TRIGGER Refuse BEFORE INSERT ON TaskTable "
                "WHEN NEW.TaskDescription LIKE '%refuse%' "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }

    std::optional<TempAppFolder> folder;
    std::unique_ptr<Form> form;
    Label* label = nullptr;
    ucTaskManager* tasks = nullptr;
    PlannerState state;
};

TEST(TaskKeys, DayAndHourKeys) {
    struct {
        const char* day;
        const char* month;
        const char* year;
        int16_t hour;
        const char* key;
    } cases[] = {
        {"05", "December", "2009", 0, "0512200900"},
        {"05", "December", "2009", 23, "0512200923"},
        {"31", "January", "2011", 9, "3101201109"},
        {"05", "Desember", "2009", 9, "0500200909"},  // unknown name: month part 00
        {"05", "december", "2009", 9, "0500200909"},  // names compare exactly
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaskKey(DayOf(c.day, c.month, c.year), c.hour), c.key);
        EXPECT_EQ(DayKey(c.day, c.month, c.year), std::string(c.key).substr(0, 8));
    }
    EXPECT_EQ(DateLine("05", "December", "2009"), "December 05, 2009");
}

TEST_F(PersistenceTest, SelectingADayShowsItsDateAndOnlyItsNotes) {
    Store("0512200900", "midnight");
    Store("0512200923", "late");
    Store("0612200909", "next day");
    Store("0511200909", "last month");
    tasks->VScroll->SetValue(3);
    Select("05", "December", "2009");
    EXPECT_EQ(label->Caption(), "December 05, 2009");
    for (int hour = 0; hour < 24; ++hour) {
        std::string expected = hour == 0 ? "midnight" : hour == 23 ? "late" : "";
        EXPECT_EQ(Note(hour).Text(), expected) << hour;
        EXPECT_EQ(Marker(hour), expected.empty() ? ucTask::kMarkerEmpty : ucTask::kMarkerNote);
    }
    // Another day clears the sheet; the same day again reloads it. The
    // scroll position stays throughout.
    Select("07", "December", "2009");
    EXPECT_EQ(Note(0).Text(), "");
    EXPECT_EQ(Marker(23), ucTask::kMarkerEmpty);
    Select("05", "December", "2009");
    EXPECT_EQ(Note(23).Text(), "late");
    EXPECT_EQ(tasks->VScroll->Value(), 3);
    EXPECT_TRUE(test::MessageBoxes().empty());
}

TEST_F(PersistenceTest, LeavingANoteStoresOrRemovesItsRow) {
    Select("05", "December", "2009");
    Type(9, "Rapat jam 9 di kantor O'Brien");
    test::Key(VK_DOWN);
    EXPECT_EQ(Stored("0512200909"), "Rapat jam 9 di kantor O'Brien");
    EXPECT_EQ(Marker(9), ucTask::kMarkerNote);
    EXPECT_EQ(RowCount(), "1");  // hour 10 got the focus and nothing else was written

    // Blanks only are stored as typed; only the empty text removes the row.
    Note(9).SetText("   ");
    Note(9).SetFocus();
    test::Key(VK_DOWN);
    EXPECT_EQ(Stored("0512200909"), "   ");
    Note(9).SetText("");
    Note(9).SetFocus();
    test::Key(VK_DOWN);
    EXPECT_EQ(Stored("0512200909"), "<none>");
    EXPECT_EQ(RowCount(), "0");
}

TEST_F(PersistenceTest, HardNotesComeBackUnchanged) {
    const std::string notes[] = {
        "it's 'quoted' ''twice''",      "'); DROP TABLE TaskTable; --",
        "line one\r\nline two\ttabbed", "emoji \xF0\x9F\x93\x85 and \xC3\xA9",
        std::string(100000, 'x') + "'",
    };
    PlannerState day = DayOf("05", "December", "2009");
    for (int16_t hour = 0; hour < 5; ++hour)
        ASSERT_EQ(SaveTask(TaskKey(day, hour), notes[hour]), std::nullopt);
    Select("05", "December", "2009");
    for (int hour = 0; hour < 5; ++hour) EXPECT_EQ(Note(hour).Text(), notes[hour]) << hour;
    EXPECT_EQ(RowCount(), "5");
}

// Keys that do not end in an hour 0..23 are skipped; the day's other notes
// load, and leaving their boxes unchanged writes nothing.
TEST_F(PersistenceTest, RowsThatAreNoHourAreSkipped) {
    for (const char* badKey : {"0512200924", "05122009x1", "05122009xx", "05122009", "05122009-1"}) {
        SCOPED_TRACE(badKey);
        ExecRaw(folder->TaskDb(), "DELETE FROM TaskTable");
        Store("0512200902", "before");
        Store(badKey, "bad");
        Store("0512200904", "after");
        const std::string rows = AllRows();
        Select("05", "December", "2009");
        EXPECT_EQ(Note(2).Text(), "before");
        EXPECT_EQ(Note(4).Text(), "after");
        EXPECT_EQ(Marker(4), ucTask::kMarkerNote);
        WalkThrough(0, 6);
        EXPECT_EQ(AllRows(), rows);
    }
    EXPECT_TRUE(test::MessageBoxes().empty());
}

// Whenever the sheet shows less than the file holds, walking through the
// hours must not delete what it did not show: only a changed hour is written.
TEST_F(PersistenceTest, UnchangedHoursAreNeverWritten) {
    const std::string moved = folder->TaskDb() + ".away";
    struct {
        const char* what;
        std::function<void()> beforeLoad, afterLoad;
    } cases[] = {
        {"the file could not be read when the day was shown",
         [&] { std::filesystem::rename(folder->TaskDb(), moved); },
         [&] { std::filesystem::rename(moved, folder->TaskDb()); }},
        {"another copy wrote an hour after the day was shown", [] {},
         [&] { Store("0512200911", "written by the other copy"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExecRaw(folder->TaskDb(), "DELETE FROM TaskTable");
        Store("0512200908", "eight");
        Store("0512200909", "nine");
        c.beforeLoad();
        Select("05", "December", "2009");
        c.afterLoad();
        const std::string rows = AllRows();
        const int count = std::stoi(RowCount());
        WalkThrough(7, 12);
        EXPECT_EQ(AllRows(), rows);
        // A changed hour is written, and only that one.
        Type(10, "typed");
        test::Key(VK_DOWN);
        EXPECT_EQ(Stored("0512200910"), "typed");
        EXPECT_EQ(RowCount(), std::to_string(count + 1));
    }
}

// Unreadable task files are reported once per run, naming the file and the
// reason; the program goes on with an empty sheet.
TEST_F(PersistenceTest, FailedReadIsReportedOnceWithFileAndReason) {
    const std::string task = folder->TaskDb();
    const std::vector<SpoiledFile> cases = UnreadableFiles("TaskTable");
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(task);
        MakeDbFromSource(task, "task.sql");
        c.spoil(task);
        state = PlannerState{};  // a new run
        size_t before = test::MessageBoxes().size();
        Select("05", "December", "2009");
        ASSERT_EQ(test::MessageBoxes().size(), before + 1);
        EXPECT_TRUE(Told(before, task)) << test::MessageBoxes()[before].text;
        const std::string text = test::MessageBoxes()[before].text;
        size_t reason = text.find("Reason: ");
        ASSERT_NE(reason, std::string::npos) << text;
        EXPECT_NE(text[reason + 8], '\n') << text;
        EXPECT_TRUE(Told(before, "December 05, 2009"));
        EXPECT_EQ(Note(9).Text(), "");
        Select("06", "December", "2009");
        EXPECT_EQ(test::MessageBoxes().size(), before + 1) << "told once per run";
    }
}

// The note being typed when a day cell is clicked belongs to the day it was
// typed for; the click does not take the focus from the box.
TEST_F(PersistenceTest, NoteBeingTypedIsSavedUnderItsOwnDateWhenAnotherDayIsChosen) {
    test::SetToday(CivilDate{2009, 12, 5});
    auto& cal = form->Add<ucCalendar>("ucCalendar1");
    cal.Move(0, 5000, 0, 0);
    auto handler = [this](auto& d, auto& m, auto& y) { Select(d, m, y); };
    cal.DateSelected = handler;
    cal.TodaySelected = handler;
    cal.SetToday();
    Store("1012200909", "the tenth''s note");

    Type(9, "typed on the 5th");
    RECT cell = cal.lblDay[12]->PixelRect();  // Tuesday the 1st is cell 3, so the 10th is cell 12
    POINT p = test::ClientToScreenPoint(cal.hWnd(), (cell.left + cell.right) / 2,
                                        (cell.top + cell.bottom) / 2);
    test::Click(p.x, p.y);
    ASSERT_EQ(label->Caption(), "December 10, 2009");
    ASSERT_EQ(Note(9).HasFocus(), true);

    EXPECT_EQ(Stored("0512200909"), "typed on the 5th");
    EXPECT_EQ(Note(9).Text(), "the tenth's note");
    // Leaving the box now rewrites the 10th's note as shown, nothing else.
    test::Key(VK_DOWN);
    EXPECT_EQ(Stored("1012200909"), "the tenth's note");
    EXPECT_EQ(Stored("0512200909"), "typed on the 5th");
    cal.DateSelected = nullptr;
    cal.TodaySelected = nullptr;
}

TEST_F(PersistenceTest, FocusedNoteIsSavedBeforeShutDown) {
    Select("05", "December", "2009");
    SaveBeforeClosing(state, *tasks);  // nothing has the focus: nothing written
    EXPECT_EQ(RowCount(), "0");
    Type(14, "closing with the box focused");
    SaveBeforeClosing(state, *tasks);
    EXPECT_EQ(Stored("0512200914"), "closing with the box focused");
}

TEST_F(PersistenceTest, RefusedInsertKeepsTheStoredNote) {
    Store("0512200909", "old note");
    RefuseInserts();
    EXPECT_EQ(SaveTask("0512200909", "please refuse me"), std::optional<std::string>("disk full"));
    EXPECT_EQ(Stored("0512200909"), "old note");
    EXPECT_EQ(RowCount(), "1");
    // The file is not left inside a transaction: the next save goes through.
    EXPECT_EQ(SaveTask("0512200909", "new note"), std::nullopt);
    EXPECT_EQ(Stored("0512200909"), "new note");
}

// A failed save keeps the text with a white marker and is told, naming the
// file, the reason and the hour; the same reason again is not repeated while
// the user goes on typing, another is. Every waiting note is tried again at
// the next save.
TEST_F(PersistenceTest, FailedSavesWaitAndAreTriedAgain) {
    Select("05", "December", "2009");
    RefuseInserts();
    Type(9, "refuse this");
    test::Key(VK_DOWN);
    EXPECT_EQ(Note(9).Text(), "refuse this");
    EXPECT_EQ(Marker(9), ucTask::kMarkerEmpty);
    ASSERT_EQ(test::MessageBoxes().size(), 1u);
    EXPECT_TRUE(Told(0, folder->TaskDb()));
    EXPECT_TRUE(Told(0, "disk full"));
    EXPECT_TRUE(Told(0, "9:00 on December 05, 2009"));

    Type(10, "refuse this too");
    test::Key(VK_DOWN);
    EXPECT_EQ(Marker(10), ucTask::kMarkerEmpty);
    EXPECT_EQ(test::MessageBoxes().size(), 1u) << "the same reason is told once";

    const std::string moved = folder->TaskDb() + ".away";
    std::filesystem::rename(folder->TaskDb(), moved);
    Type(12, "no file at all");
    test::Key(VK_DOWN);
    ASSERT_EQ(test::MessageBoxes().size(), 2u) << "another reason is told";
    EXPECT_TRUE(Told(1, "12:00 on December 05, 2009"));
    EXPECT_TRUE(Told(1, "9:00 on December 05, 2009"));
    EXPECT_FALSE(std::filesystem::exists(folder->TaskDb())) << "never created";

    // The file is back and writable: the next save takes every waiting note.
    std::filesystem::rename(moved, folder->TaskDb());
    ExecRaw(folder->TaskDb(), "DROP TRIGGER Refuse");
    Type(14, "fine");
    test::Key(VK_DOWN);
    EXPECT_EQ(Stored("0512200909"), "refuse this");
    EXPECT_EQ(Stored("0512200910"), "refuse this too");
    EXPECT_EQ(Stored("0512200912"), "no file at all");
    EXPECT_EQ(Stored("0512200914"), "fine");
    for (int hour : {9, 10, 12, 14}) EXPECT_EQ(Marker(hour), ucTask::kMarkerNote) << hour;
    EXPECT_EQ(test::MessageBoxes().size(), 2u);
}

// Unsaved notes are named when their day leaves the sheet, come back with
// it, and are saved once the file takes them.
TEST_F(PersistenceTest, UnsavedNotesAreNamedWhenTheirDayLeavesAndReturnWithIt) {
    Select("05", "December", "2009");
    RefuseInserts();
    Type(9, "please refuse");
    test::Key(VK_DOWN);
    ASSERT_EQ(test::MessageBoxes().size(), 1u);
    Select("06", "December", "2009");
    ASSERT_EQ(test::MessageBoxes().size(), 2u);
    EXPECT_TRUE(Told(1, "9:00 on December 05, 2009"));
    EXPECT_EQ(Note(9).Text(), "");

    Select("05", "December", "2009");
    EXPECT_EQ(Note(9).Text(), "please refuse");
    EXPECT_EQ(Marker(9), ucTask::kMarkerEmpty);
    EXPECT_EQ(test::MessageBoxes().size(), 2u) << "same day, nothing leaves";

    ExecRaw(folder->TaskDb(), "DROP TRIGGER Refuse");
    Select("06", "December", "2009");
    EXPECT_EQ(Stored("0512200909"), "please refuse");
    EXPECT_EQ(test::MessageBoxes().size(), 2u);
}

TEST_F(PersistenceTest, NotesStillUnsavedAtCloseAreNamedInOneMessage) {
    Select("05", "December", "2009");
    RefuseInserts();
    Type(9, "refuse one");
    test::Key(VK_DOWN);
    Type(10, "refuse two");  // still focused when the program closes
    SaveBeforeClosing(state, *tasks);
    ASSERT_EQ(test::MessageBoxes().size(), 2u);
    EXPECT_TRUE(Told(1, "closing"));
    EXPECT_TRUE(Told(1, "9:00 on December 05, 2009\n10:00 on December 05, 2009"));

    ExecRaw(folder->TaskDb(), "DROP TRIGGER Refuse");
    SaveBeforeClosing(state, *tasks);
    EXPECT_EQ(Stored("0512200909"), "refuse one");
    EXPECT_EQ(Stored("0512200910"), "refuse two");
    EXPECT_EQ(test::MessageBoxes().size(), 2u);
}

}  // namespace
