// Loading and saving notes with the real day sheet on a headless form and a
// temporary task file: keys, the date strip, loads that stop silently, and
// the notes that must never be lost — a note being typed when another day is
// chosen or the program closes, a save whose insert fails, a save that fails
// and must say so.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "platform/host/TestDriver.h"
#include "tests/store/StoreFixture.h"

namespace {

using namespace plat;
using namespace modTaskPersistence;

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
        PlannerState s{c.day, c.month, c.year};
        EXPECT_EQ(TaskKey(s, c.hour), c.key);
        EXPECT_EQ(DayKey(s), std::string(c.key).substr(0, 8));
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
    PlannerState day{"05", "December", "2009"};
    for (int16_t hour = 0; hour < 5; ++hour)
        ASSERT_EQ(SaveTask(TaskKey(day, hour), notes[hour]), std::nullopt);
    Select("05", "December", "2009");
    for (int hour = 0; hour < 5; ++hour) EXPECT_EQ(Note(hour).Text(), notes[hour]) << hour;
    EXPECT_EQ(RowCount(), "5");
}

// A stored key that does not end in an hour 0..23 stops the load without a
// word; notes applied before it stay. A missing file shows an empty sheet.
TEST_F(PersistenceTest, LoadsStopSilently) {
    for (const char* badKey : {"0512200924", "05122009x1", "05122009", "05122009-1"}) {
        SCOPED_TRACE(badKey);
        ExecRaw(folder->TaskDb(), "DELETE FROM TaskTable");
        Store("0512200902", "before");
        Store(badKey, "bad");
        Store("0512200904", "after");
        Select("05", "December", "2009");
        EXPECT_EQ(Note(2).Text(), "before");
        EXPECT_EQ(Note(4).Text(), "");
        EXPECT_EQ(Marker(4), ucTask::kMarkerEmpty);
    }
    std::filesystem::remove(folder->TaskDb());
    Select("05", "December", "2009");
    EXPECT_EQ(Note(2).Text(), "");
    EXPECT_EQ(label->Caption(), "December 05, 2009");
    EXPECT_TRUE(test::MessageBoxes().empty());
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
    SaveFocusedTask(state, *tasks);  // nothing has the focus: nothing written
    EXPECT_EQ(RowCount(), "0");
    Type(14, "closing with the box focused");
    SaveFocusedTask(state, *tasks);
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

TEST_F(PersistenceTest, FailedSaveIsReportedOnceAndKeepsTheTextWithAWhiteMarker) {
    Select("05", "December", "2009");
    RefuseInserts();
    Type(9, "refuse this");
    test::Key(VK_DOWN);
    EXPECT_EQ(Note(9).Text(), "refuse this");
    EXPECT_EQ(Marker(9), ucTask::kMarkerEmpty);
    auto boxes = test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(folder->TaskDb()), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("disk full"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("9:00 on December 05, 2009"), std::string::npos);

    // Later failures, of any kind, keep quiet but still leave the marker white.
    std::filesystem::remove(folder->TaskDb());
    Type(11, "no file at all");
    test::Key(VK_DOWN);
    EXPECT_EQ(Marker(11), ucTask::kMarkerEmpty);
    EXPECT_EQ(Note(11).Text(), "no file at all");
    EXPECT_EQ(test::MessageBoxes().size(), 1u);
}

TEST_F(PersistenceTest, MissingTaskFileIsReportedOnSave) {
    Select("05", "December", "2009");
    std::filesystem::remove(folder->TaskDb());
    Type(9, "note");
    SaveFocusedTask(state, *tasks);
    auto boxes = test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(folder->TaskDb()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder->TaskDb()));  // never created
}

}  // namespace
