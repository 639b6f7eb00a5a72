// The task manager on a headless form: the sheet moved by the scroll bar,
// the focused row kept in view, the wheel and the thumb, and the events
// passed up to the container.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "planner/ucTask.h"
#include "planner/ucTaskManager.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/VScrollBar.h"
#include "platform/forms/Form.h"
#include "platform/host/testdriver/TestDriver.h"

namespace {

using namespace plat;

constexpr COLORREF kYellow = 0x0080FFFF, kWhite = 0x00FFFFFF, kBlue = 0x00FF0000;

class TaskManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        form = std::make_unique<Form>("frmDay");
        form->Move(0, 0, 4800, 6000);
        form->Show();
        manager = &form->Add<ucTaskManager>("ucTaskManager1");
        // Another control, so that notes can gain the focus from elsewhere.
        other = &form->Add<TextBox>("txtOther");
        other->Move(3300, 0, 1200, 300);
        manager->ScrollValue = [this](const int16_t& v) {
            // The sheet has already moved when the value is told.
            EXPECT_EQ(manager->ucTask1->Top(), ucTaskManager::SheetTopFor(v));
            values.push_back(v);
        };
        manager->FocusedTask = [this](const int16_t& i) { focused.push_back({i, Value()}); };
        manager->TaskHoursLostFocus = [this](const int16_t& hour, const std::string& text) {
            lost.push_back({hour, text});
        };
        PumpMessages();
    }
    void TearDown() override {
        form.reset();
        test::ResetPlatform();
    }

    int Value() const { return manager->VScroll->Value(); }
    TextBox& Note(int hour) const { return *manager->ucTask1->txtTask[hour]; }

    // Gives the note of `hour` the focus from elsewhere and forgets the events.
    void FocusFromElsewhere(int hour) {
        other->SetFocus();
        values.clear();
        focused.clear();
        lost.clear();
        Note(hour).SetFocus();
    }

    // Whether the note of `hour` lies wholly inside the clipping box.
    bool WhollyVisible(int hour) const {
        RECT box, note;
        GetWindowRect(manager->Picture1->hWnd(), &box);
        GetWindowRect(Note(hour).hWnd(), &note);
        return note.top >= box.top && note.bottom <= box.bottom;
    }

    POINT ScreenPointOf(const Control& control, int x, int y) const {
        return test::ClientToScreenPoint(control.hWnd(), x, y);
    }

    std::unique_ptr<Form> form;
    ucTaskManager* manager = nullptr;
    TextBox* other = nullptr;
    std::vector<int16_t> values;
    std::vector<std::pair<int16_t, int>> focused;  // hour, scroll value when told
    std::vector<std::pair<int16_t, std::string>> lost;
};

TEST_F(TaskManagerTest, StartsAtHourEightInAFixedBox) {
    EXPECT_EQ(Value(), 9);
    EXPECT_EQ(manager->VScroll->Min(), 1);
    EXPECT_EQ(manager->VScroll->Max(), 14);
    EXPECT_EQ(manager->ucTask1->Top(), -3232);
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(WhollyVisible(hour), hour >= 8 && hour <= 18) << hour;

    const PictureBox& box = *manager->Picture1;
    EXPECT_EQ(box.BorderStyle(), 0);
    EXPECT_EQ((std::vector{box.Left(), box.Top(), box.Width(), box.Height()}),
              (std::vector{0, 0, 3250, 4600}));
    const VScrollBar& bar = *manager->VScroll;
    EXPECT_EQ((std::vector{bar.Left(), bar.Top(), bar.Width(), bar.Height()}),
              (std::vector{3015, -15, 240, 4620}));

    // The main window asks for its own size; the control keeps the box's.
    manager->Move(0, 4020, 3285, 4605);
    EXPECT_EQ((std::vector{manager->Left(), manager->Top(), manager->Width(), manager->Height()}),
              (std::vector{0, 4020, 3250, 4600}));
}

TEST_F(TaskManagerTest, TheScrollValuePlacesTheSheet) {
    struct {
        int value, top;
    } cases[] = {{1, -15}, {2, -404}, {3, -808}, {9, -3232}, {14, -5252}, {0, -15}, {20, -5252}};
    for (const auto& c : cases) {
        values.clear();
        manager->VScroll->SetValue(c.value);
        EXPECT_EQ(manager->ucTask1->Top(), c.top) << c.value;
    }
    // A change is told once, after the sheet moved.
    values.clear();
    manager->VScroll->SetValue(5);
    EXPECT_EQ(values, (std::vector<int16_t>{5}));
}

TEST_F(TaskManagerTest, FocusKeepsItsRowInView) {
    // Rows v - 1 .. v + 9 are wholly visible at value v.
    struct {
        int value, hour, expected;
    } cases[] = {
        {1, 0, 1},
        {1, 10, 1},
        {1, 11, 2},
        {2, 0, 1},
        {2, 1, 2},
        {2, 11, 2},
        {2, 12, 3},
        {9, 7, 8},
        {9, 8, 9},
        {9, 18, 9},
        {9, 19, 10},
        {13, 11, 12},
        {13, 12, 13},
        {13, 22, 13},
        {13, 23, 14},
        // At the last value, hour 13 steps back although it is in view.
        {14, 12, 13},
        {14, 13, 13},
        {14, 14, 14},
        {14, 22, 14},
        {14, 23, 14},
        // A focus that jumps further (Tab from another control, code) brings
        // the row wholly into view instead of leaving it hidden.
        {9, 0, 1},
        {9, 23, 14},
        {1, 23, 14},
        {14, 0, 1},
        {5, 20, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + " hour " + std::to_string(c.hour));
        manager->VScroll->SetValue(c.value);
        FocusFromElsewhere(c.hour);
        EXPECT_EQ(Value(), c.expected);
        // Told after the scroll adjustment.
        EXPECT_EQ(focused, (std::vector<std::pair<int16_t, int>>{{c.hour, c.expected}}));
        EXPECT_EQ(values.empty(), c.value == c.expected);
    }
}

TEST_F(TaskManagerTest, EveryFocusedRowEndsWhollyVisible) {
    for (int value = 1; value <= 14; ++value) {
        for (int hour = 0; hour < 24; ++hour) {
            manager->VScroll->SetValue(value);
            FocusFromElsewhere(hour);
            EXPECT_TRUE(WhollyVisible(hour)) << "value " << value << " hour " << hour;
        }
    }
}

TEST_F(TaskManagerTest, DownArrowFromMidnightScrollsOneRowPerRowPastTen) {
    manager->VScroll->SetValue(1);
    FocusFromElsewhere(0);
    std::vector<int> seen;
    for (int hour = 1; hour <= 23; ++hour) {
        test::Key(VK_DOWN);
        ASSERT_TRUE(Note(hour).HasFocus());
        seen.push_back(Value());
    }
    test::Key(VK_DOWN);  // stays on hour 23
    seen.push_back(Value());
    EXPECT_EQ(seen, (std::vector{1, 1, 1, 1, 1, 1, 1,  1,  1,  1,  2,  3,
                                 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14}));
    EXPECT_EQ(values, (std::vector<int16_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(TaskManagerTest, TabIntoTheSheetShowsTheNoteItLandsOn) {
    // Tab from the other control wraps round to hour 0; Shift+Tab reaches hour 23.
    other->SetFocus();
    test::Key(VK_TAB);
    ASSERT_TRUE(Note(0).HasFocus());
    EXPECT_EQ(Value(), 1);

    other->SetFocus();
    test::KeyDown(VK_SHIFT);
    test::Key(VK_TAB);
    test::KeyUp(VK_SHIFT);
    ASSERT_TRUE(Note(23).HasFocus());
    EXPECT_EQ(Value(), 14);
}

TEST_F(TaskManagerTest, FillingAndClearingPassDownAndKeepTheScroll) {
    manager->VScroll->SetValue(4);
    values.clear();
    int16_t hour = 7;
    manager->SetTaskDescription(hour, "Meeting");
    EXPECT_EQ(Note(7).Text(), "Meeting");
    EXPECT_EQ(manager->ucTask1->txtBetween[7]->BackColor(), kBlue);
    manager->ResetTaskDescription();
    EXPECT_EQ(Note(7).Text(), "");
    EXPECT_EQ(manager->ucTask1->txtBetween[7]->BackColor(), kWhite);
    EXPECT_EQ(Value(), 4);
    EXPECT_TRUE(values.empty());
}

TEST_F(TaskManagerTest, ALeftNoteIsToldWithItsHourAndText) {
    FocusFromElsewhere(9);
    test::TypeText("Bring Rita's book");
    test::Key(VK_DOWN);
    other->SetFocus();  // leaving an empty note is told too
    EXPECT_EQ(lost,
              (std::vector<std::pair<int16_t, std::string>>{{9, "Bring Rita's book"}, {10, ""}}));
}

TEST_F(TaskManagerTest, TheWheelOverTheSheetScrollsIt) {
    RECT r;
    GetClientRect(Note(12).hWnd(), &r);
    POINT overNote = ScreenPointOf(Note(12), r.right / 2, r.bottom / 2);
    POINT overBar = ScreenPointOf(*manager->VScroll, 4, 100);
    struct {
        POINT at;
        int delta, expected;
    } steps[] = {
        {overNote, -WHEEL_DELTA, 12},  // towards the user: later hours
        {overNote, WHEEL_DELTA, 9},    // away: earlier hours
        {overBar, -WHEEL_DELTA, 12},   // over the bar as well
        {overNote, -WHEEL_DELTA, 14},  // stops at the last value
        {overNote, -WHEEL_DELTA, 14},
        {overNote, WHEEL_DELTA, 11},      // a turn past the end is not owed back
        {overNote, WHEEL_DELTA / 2, 11},  // half a notch waits for the other half
        {overNote, WHEEL_DELTA / 2, 8},
        {overNote, 4 * WHEEL_DELTA, 1},
    };
    for (const auto& s : steps) {
        test::Wheel(s.at.x, s.at.y, s.delta);
        EXPECT_EQ(Value(), s.expected);
        EXPECT_EQ(manager->ucTask1->Top(), ucTaskManager::SheetTopFor(s.expected));
    }
}

TEST_F(TaskManagerTest, TheSheetFollowsADraggedThumb) {
    // The thumb is as tall as the bar is wide; at value 9 it lies
    // 8/13 of the way down the track between the arrows.
    RECT bar;
    GetClientRect(manager->VScroll->hWnd(), &bar);
    int arrow = bar.right, span = bar.bottom - 2 * arrow - bar.right;
    int thumbMiddle = arrow + (8 * span + 6) / 13 + bar.right / 2;
    POINT p = ScreenPointOf(*manager->VScroll, bar.right / 2, thumbMiddle);
    test::MoveMouse(p.x, p.y);
    test::MouseDown();
    std::vector<int> tops;
    for (int dy = 1; dy <= span; dy += span / 13) {
        test::MoveMouse(p.x, p.y + dy);
        EXPECT_EQ(manager->ucTask1->Top(), ucTaskManager::SheetTopFor(Value()));
        tops.push_back(manager->ucTask1->Top());
    }
    EXPECT_EQ(Value(), 14);  // before the button is released
    std::vector<int16_t> told = values;
    test::MouseUp();
    EXPECT_EQ(values, told);  // the release repeats nothing
    EXPECT_EQ(told, (std::vector<int16_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(tops.back(), -5252);
}

TEST_F(TaskManagerTest, TheBoxShowsTheScrolledRowsAndClipsTheRest) {
    manager->SetTaskDescription(8, "Standup");
    PumpMessages();
    HWND box = manager->Picture1->hWnd();
    // Hour 8 is the first row at value 9: its marker and note near the top.
    RECT marker = manager->ucTask1->txtBetween[8]->PixelRect();
    int y = manager->ucTask1->PixelRect().top + marker.top + marker.Height() / 2;
    int markerX = marker.left + 3, noteX = 100;
    EXPECT_EQ(test::ClientPixel(box, markerX, y), kBlue);
    EXPECT_EQ(test::ClientPixel(box, noteX, y), kYellow);

    manager->VScroll->SetValue(1);
    PumpMessages();
    // Now hour 0 is there, without a note...
    EXPECT_EQ(test::ClientPixel(box, markerX, y), kWhite);
    // ...and nothing of the sheet shows below the box.
    RECT client;
    GetClientRect(box, &client);
    POINT below = {noteX, client.bottom + 3};
    ClientToScreen(box, &below);
    ScreenToClient(form->hWnd(), &below);
    EXPECT_NE(test::ClientPixel(form->hWnd(), below.x, below.y), kYellow);
    // The bar lies in front of the sheet where they overlap.
    RECT barRect = manager->VScroll->PixelRect();
    EXPECT_NE(test::ClientPixel(box, barRect.left + 1, 200), kYellow);
}

}  // namespace
