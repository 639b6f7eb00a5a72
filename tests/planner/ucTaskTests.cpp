// The hour sheet on a headless form: the rows' places and colours, the
// markers, filling and clearing, the arrow keys at both ends, and the focus
// events with their hour and text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "planner/ucTask.h"
#include "platform/controls/Label.h"
#include "platform/controls/Line.h"
#include "platform/controls/TextBox.h"
#include "platform/forms/Form.h"
#include "platform/host/testdriver/TestDriver.h"

namespace {

using namespace plat;

constexpr COLORREF kYellow = 0x0080FFFF, kWhite = 0x00FFFFFF, kBlue = 0x00FF0000,
                   kGrey = 0x00808080;

class TaskSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        form = std::make_unique<Form>("frmSheet");
        form->Move(0, 0, 4800, 10800);
        form->Show();
        sheet = &form->Add<ucTask>("ucTask1");
        other = &form->Add<TextBox>("txtOther");
        other->Move(3100, 0, 1200, 300);
        sheet->TaskFocusChange = [this](const int16_t& i) {
            events.push_back("focus " + std::to_string(i));
        };
        sheet->TaskLostFocus = [this](const int16_t& i, const std::string& text) {
            events.push_back("lost " + std::to_string(i) + " '" + text + "'");
        };
        PumpMessages();
    }
    void TearDown() override {
        form.reset();
        test::ResetPlatform();
    }

    // Gives the note of `hour` the focus from elsewhere and forgets the events.
    void FocusNote(int hour) {
        other->SetFocus();
        sheet->txtTask[hour]->SetFocus();
        events.clear();
    }

    COLORREF Marker(int hour) const { return sheet->txtBetween[hour]->BackColor(); }
    int BlueMarkers() const {
        int count = 0;
        for (int i = 0; i < 24; ++i) count += Marker(i) == kBlue;
        return count;
    }
    // The colour shown at a client column of a box, half-way down. The note
    // covers most of its marker: only the marker's first columns show.
    static COLORREF Shown(const TextBox& box, int x) {
        PumpMessages();
        RECT r;
        GetClientRect(box.hWnd(), &r);
        return test::ClientPixel(box.hWnd(), x, r.bottom / 2);
    }

    std::unique_ptr<Form> form;
    ucTask* sheet = nullptr;
    TextBox* other = nullptr;
    std::vector<std::string> events;
};

TEST_F(TaskSheetTest, RowsLieAtTheirPlaces) {
    EXPECT_EQ(sheet->Width(), 3040);
    EXPECT_EQ(sheet->Height(), 9775);
    struct Row {
        int hour;
        const char* caption;
        int labelTop, ruleY, boxTop;
    } rows[] = {{0, "0:00", 135, 25, 30},
                {1, "1:00", 540, 420, 435},
                {9, "9:00", 3780, 3660, 3675},
                {23, "23:00", 9450, 9330, 9345}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hour);
        const Label& label = *sheet->lblHours[row.hour];
        EXPECT_EQ(label.Caption(), row.caption);
        EXPECT_EQ(label.Alignment(), vbRightJustify);
        EXPECT_EQ((std::vector{label.Left(), label.Top(), label.Width(), label.Height()}),
                  (std::vector{0, row.labelTop, 550, 195}));
        const Line& rule = *sheet->lineHours[row.hour];
        EXPECT_EQ((std::vector{rule.X1(), rule.Y1(), rule.X2(), rule.Y2()}),
                  (std::vector{50, row.ruleY, 650, row.ruleY}));
        EXPECT_EQ(rule.BorderColor(), kGrey);
        const TextBox& marker = *sheet->txtBetween[row.hour];
        EXPECT_EQ((std::vector{marker.Left(), marker.Top(), marker.Width(), marker.Height()}),
                  (std::vector{715, row.boxTop, 150, 415}));
        const TextBox& note = *sheet->txtTask[row.hour];
        EXPECT_EQ((std::vector{note.Left(), note.Top(), note.Width(), note.Height()}),
                  (std::vector{800, row.boxTop, 2240, 415}));
        EXPECT_EQ(note.BackColor(), kYellow);
        EXPECT_EQ(Marker(row.hour), kWhite);
    }
}

TEST_F(TaskSheetTest, KeepsItsSizeWhenResized) {
    sheet->Move(120, 60, 5000, 2000);
    EXPECT_EQ((std::vector{sheet->Left(), sheet->Top(), sheet->Width(), sheet->Height()}),
              (std::vector{120, 60, 3040, 9775}));
    EXPECT_EQ(sheet->txtTask[23]->Width(), 2240);
}

TEST_F(TaskSheetTest, ShowsNotesMarkersAndRulesInTheirColours) {
    sheet->SetTaskDescription(5, "Dentist");
    EXPECT_EQ(Shown(*sheet->txtTask[4], 100), kYellow);
    EXPECT_EQ(Shown(*sheet->txtBetween[4], 1), kWhite);
    EXPECT_EQ(Shown(*sheet->txtBetween[5], 1), kBlue);
    // The rule of hour 2 at y 15 + 810 twips = 55 px, from x 50 to 650 twips.
    EXPECT_EQ(test::ClientPixel(sheet->hWnd(), 20, 55), kGrey);
    EXPECT_NE(test::ClientPixel(sheet->hWnd(), 20, 57), kGrey);
}

TEST_F(TaskSheetTest, FillingTurnsMarkersBlueAndClearingTurnsThemWhite) {
    sheet->SetTaskDescription(3, "Call Ana");
    sheet->SetTaskDescription(17, "   ");  // blanks only still count as a note here
    EXPECT_EQ(Marker(17), kBlue);
    EXPECT_EQ(BlueMarkers(), 2);

    sheet->ResetTaskDescription();
    int16_t eight = 8;
    sheet->SetTaskDescription(eight, "Standup");
    EXPECT_EQ(BlueMarkers(), 1);
    EXPECT_EQ(Marker(8), kBlue);
    EXPECT_EQ(sheet->txtTask[8]->Text(), "Standup");
    EXPECT_EQ(sheet->txtTask[3]->Text(), "");
    EXPECT_EQ(sheet->txtTask[17]->Text(), "");
}

TEST_F(TaskSheetTest, HoursOutsideTheDayAreIgnored) {
    for (int16_t hour : {int16_t(-1), int16_t(24), int16_t(32767), int16_t(-32768)})
        sheet->SetTaskDescription(hour, "lost");
    EXPECT_EQ(BlueMarkers(), 0);
}

TEST_F(TaskSheetTest, ArrowKeysMoveBetweenNotesAndStopAtTheEnds) {
    struct Case {
        int from, key, to;
        std::vector<std::string> events;
    } cases[] = {
        {0, VK_DOWN, 1, {"lost 0 ''", "focus 1", "focus 1"}},
        {0, VK_UP, 0, {"focus 0"}},
        {23, VK_DOWN, 23, {"focus 23"}},
        {23, VK_UP, 22, {"lost 23 ''", "focus 22", "focus 22"}},
        {12, VK_UP, 11, {"lost 12 ''", "focus 11", "focus 11"}},
        {12, VK_LEFT, 12, {}},
        {12, VK_RETURN, 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " key " + std::to_string(c.key));
        FocusNote(c.from);
        test::Key(c.key);
        EXPECT_TRUE(sheet->txtTask[c.to]->HasFocus());
        EXPECT_EQ(sheet->FocusedHour(), c.to);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TaskSheetTest, ArrowsMoveWithShiftOrCtrlHeld) {
    for (int modifier : {VK_SHIFT, VK_CONTROL}) {
        FocusNote(4);
        test::KeyDown(modifier);
        test::Key(VK_DOWN);
        test::KeyUp(modifier);
        EXPECT_EQ(sheet->FocusedHour(), 5) << modifier;
    }
}

TEST_F(TaskSheetTest, LeavingANoteMarksItAndTellsItsFullText) {
    struct Case {
        const char* typed;
        COLORREF marker;
    } cases[] = {
        {"", kWhite},
        {"   ", kWhite},  // blanks only are no note
        {"  Gym at six ", kBlue},
        {"x", kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        sheet->SetTaskDescription(9, "old note");  // blue before, so white must be set
        FocusNote(9);
        sheet->txtTask[9]->SetText("");
        test::TypeText(c.typed);
        other->SetFocus();
        EXPECT_EQ(Marker(9), c.marker);
        EXPECT_EQ(events, (std::vector<std::string>{std::string("lost 9 '") + c.typed + "'"}));
    }
}

TEST_F(TaskSheetTest, OtherWhiteSpaceCountsAsANote) {
    FocusNote(2);
    sheet->txtTask[2]->SetText("\t");
    other->SetFocus();
    EXPECT_EQ(Marker(2), kBlue);
}

TEST_F(TaskSheetTest, LeavingANoteShowsItsBeginning) {
    FocusNote(6);
    test::TypeText("A long note that runs past the right edge of its box, and on");
    EXPECT_GT(sheet->txtTask[6]->SelStart(), 0);
    test::Key(VK_DOWN);
    EXPECT_EQ(sheet->txtTask[6]->SelStart(), 0);
    EXPECT_EQ(sheet->txtTask[6]->SelLength(), 0);
}

TEST_F(TaskSheetTest, ClickingANoteGivesItTheFocusButAMarkerTakesNone) {
    FocusNote(0);
    RECT r;
    GetClientRect(sheet->txtTask[3]->hWnd(), &r);
    POINT p = test::ClientToScreenPoint(sheet->txtTask[3]->hWnd(), r.right / 2, r.bottom / 2);
    test::Click(p.x, p.y);
    EXPECT_EQ(events, (std::vector<std::string>{"lost 0 ''", "focus 3"}));

    events.clear();
    GetClientRect(sheet->txtBetween[7]->hWnd(), &r);
    p = test::ClientToScreenPoint(sheet->txtBetween[7]->hWnd(), 2, r.bottom / 2);
    test::Click(p.x, p.y);
    EXPECT_EQ(sheet->FocusedHour(), 3);
    EXPECT_TRUE(events.empty());
}

TEST_F(TaskSheetTest, AHandlerMayDestroyTheSheetWhileTheFocusMoves) {
    FocusNote(10);
    sheet->TaskLostFocus = [this](const int16_t&, const std::string&) {
        events.push_back("destroying");
        form.reset();
    };
    test::Key(VK_DOWN);
    EXPECT_EQ(events, (std::vector<std::string>{"destroying"}));
}

}  // namespace
