// The drop-down list: keyboard and mouse on the closed box and the open list,
// the order of events and parent notifications, the popup window, code
// changes, painting; the scroll bar geometry it shares with the scroll bar
// control.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/controls/ComboList.h"
#include "platform/controls/ScrollBarLook.h"
#include "platform/forms/Form.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/ErrObject.h"

namespace {

using namespace plat;

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

// What the box and its parent saw, in order.
std::vector<std::string> g_log;
LONG_PTR g_formProc = 0;
HWND g_box;
std::function<void()> g_onCloseUp;

LRESULT RecordCommands(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        const char* name = HIWORD(wParam) == CBN_DROPDOWN    ? "CBN_DROPDOWN"
                           : HIWORD(wParam) == CBN_CLOSEUP   ? "CBN_CLOSEUP"
                           : HIWORD(wParam) == CBN_SELCHANGE ? "CBN_SELCHANGE"
                                                             : "CBN_?";
        bool fromBox = HwndFromParam(lParam) == g_box && LOWORD(wParam) == GetDlgCtrlID(g_box);
        g_log.push_back(fromBox ? name : std::string(name) + " from elsewhere");
        if (HIWORD(wParam) == CBN_CLOSEUP && g_onCloseUp) g_onCloseUp();
    }
    return CallWindowProc(g_formProc, hwnd, msg, wParam, lParam);
}

class ComboBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        g_log.clear();
        form = std::make_unique<Form>("frmTest");
        form->Move(0, 0, 4500, 3000);
        form->Show();
        g_formProc =
            SetWindowLong(form->hWnd(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCommands));
        cmb = &form->Add<ComboBox>("cmbBulan");
        cmb->Move(300, 300, 1500, 315);  // 100 x 21 pixels
        for (const char* month : kMonths) cmb->AddItem(month);
        Wire(*cmb);
        g_box = cmb->hWnd();
        form->MouseDown = [](int, int, float, float) { g_log.push_back("form MouseDown"); };
        PumpMessages();
    }
    void TearDown() override {
        form.reset();
        test::ResetPlatform();
    }

    static void Wire(ComboBox& box) {
        box.Click = [&box] { g_log.push_back("Click " + std::to_string(box.ListIndex())); };
        box.DropDown = [] { g_log.push_back("DropDown"); };
        box.KeyDown = [](int& keyCode, int) {
            // The modifier keys themselves only clutter the expectations.
            if (keyCode != VK_MENU && keyCode != VK_SHIFT)
                g_log.push_back("KeyDown " + std::to_string(keyCode));
        };
    }

    // A point of the box, or the middle of its drop-down button, on screen.
    POINT BoxPoint(int x = 20, int y = 10) { return test::ClientToScreenPoint(cmb->hWnd(), x, y); }
    POINT ButtonPoint() { return BoxPoint(100 - 10, 10); }
    void ClickBox() {
        POINT p = ButtonPoint();
        test::Click(p.x, p.y);
    }
    int ItemHeight() {
        RECT r;
        GetClientRect(cmb->ListWindow(), &r);
        return (r.bottom - 2) / ComboList::kMaxRows;
    }
    // The middle of the n-th visible row of the open list.
    POINT RowPoint(int n) {
        return test::ClientToScreenPoint(cmb->ListWindow(), 10,
                                         1 + n * ItemHeight() + ItemHeight() / 2);
    }
    void ClickRow(int n) {
        POINT p = RowPoint(n);
        test::Click(p.x, p.y);
    }
    COLORREF ListPixel(int x, int y) {
        PumpMessages();
        return test::ClientPixel(cmb->ListWindow(), x, y);
    }
    COLORREF BoxPixel(int x, int y) {
        PumpMessages();
        return test::ClientPixel(cmb->hWnd(), x, y);
    }
    void AltDown() {
        test::KeyDown(VK_MENU);
        test::Key(VK_DOWN);
        test::KeyUp(VK_MENU);
    }
    std::vector<std::string> TakeLog() { return std::exchange(g_log, {}); }

    std::unique_ptr<Form> form;
    ComboBox* cmb = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(ComboBoxTest, IsADropDownListWithoutAnEditChild) {
    EXPECT_EQ(cmb->TypeName(), "ComboBox");
    EXPECT_EQ(GetWindowLong(cmb->hWnd(), GWL_STYLE) & 0x3, static_cast<LONG_PTR>(CBS_DROPDOWNLIST));
    EXPECT_FALSE(GetWindow(cmb->hWnd(), GW_CHILD));
    EXPECT_EQ(cmb->ListCount(), 12);
    EXPECT_EQ(cmb->List(11), "December");
    EXPECT_EQ(cmb->List(12), "");
    EXPECT_EQ(cmb->ListIndex(), -1);
    EXPECT_EQ(cmb->Text(), "");
}

TEST_F(ComboBoxTest, ArrowAndPageKeysOnTheClosedListRaiseKeyDownThenSelChangeThenClick) {
    struct {
        int start, key, expected;
    } cases[] = {
        {-1, VK_DOWN, 0},  {-1, VK_UP, 0},   {0, VK_UP, 0},    {3, VK_DOWN, 4},  {3, VK_UP, 2},
        {11, VK_DOWN, 11}, {5, VK_HOME, 0},  {5, VK_END, 11},  {2, VK_NEXT, 9},  {9, VK_NEXT, 11},
        {9, VK_PRIOR, 2},  {2, VK_PRIOR, 0}, {-1, VK_NEXT, 0}, {11, VK_END, 11},
    };
    cmb->SetFocus();
    for (auto& c : cases) {
        cmb->SetListIndex(c.start);
        TakeLog();
        test::Key(c.key);
        Log expected{"KeyDown " + std::to_string(c.key)};
        if (c.expected != c.start)
            expected.insert(expected.end(),
                            {"CBN_SELCHANGE", "Click " + std::to_string(c.expected)});
        EXPECT_EQ(cmb->ListIndex(), c.expected) << c.start << " key " << c.key;
        EXPECT_EQ(TakeLog(), expected) << c.start << " key " << c.key;
        EXPECT_FALSE(cmb->DroppedDown());
    }
}

TEST_F(ComboBoxTest, KeyDownSeesTheTextBeforeTheKeyAndMayCancelIt) {
    cmb->SetText("March");
    cmb->SetFocus();
    std::string seen;
    cmb->KeyDown = [&](int& keyCode, int shift) {
        seen = cmb->Text() + " " + std::to_string(shift);
        if (keyCode == VK_UP || keyCode == 'J') keyCode = 0;
    };
    test::Key(VK_DOWN);
    EXPECT_EQ(seen, "March 0");
    EXPECT_EQ(cmb->Text(), "April");

    test::Key(VK_UP);
    EXPECT_EQ(cmb->Text(), "April");
    // A cancelled letter takes its character with it...
    test::KeyDown('J');
    test::TypeText("j");
    test::KeyUp('J');
    EXPECT_EQ(cmb->Text(), "April");
    // ...but a cancelled key without one leaves the next character alone.
    test::Key(VK_UP);
    test::TypeText("d");
    EXPECT_EQ(cmb->Text(), "December");

    // Cancelling Alt+Down keeps the list closed.
    cmb->KeyDown = [](int& keyCode, int shift) {
        if (keyCode == VK_DOWN && shift == 4) keyCode = 0;
    };
    AltDown();
    EXPECT_FALSE(cmb->DroppedDown());
}

TEST_F(ComboBoxTest, FirstLettersCycleThroughTheItemsThatStartWithThem) {
    struct {
        int key;
        const char* typed;
        int expected;
    } steps[] = {{'J', "j", 0}, {'J', "j", 5},  {'J', "J", 6},
                 {'J', "j", 0}, {'M', "m", 2},  {'M', "M", 4},
                 {'X', "x", 4}, {'D', "d", 11}, {0x61 /* number pad 1 */, "1", 11}};
    cmb->SetFocus();
    int before = -1;
    for (auto& s : steps) {
        TakeLog();
        // The item is chosen with the key, before its character arrives, and
        // the character does not move on a second time.
        test::KeyDown(s.key);
        EXPECT_EQ(cmb->ListIndex(), s.expected) << s.typed;
        test::TypeText(s.typed);
        test::KeyUp(s.key);
        EXPECT_EQ(cmb->ListIndex(), s.expected) << s.typed;
        Log expected{"KeyDown " + std::to_string(s.key)};
        if (s.expected != before)
            expected.insert(expected.end(),
                            {"CBN_SELCHANGE", "Click " + std::to_string(s.expected)});
        EXPECT_EQ(TakeLog(), expected) << s.typed;
        before = s.expected;
    }
    // A character without a key of its own finds items too.
    test::TypeText("o");
    EXPECT_EQ(cmb->Text(), "October");

    // In the open list the search starts from the highlighted row.
    AltDown();
    test::Key('A');
    EXPECT_EQ(cmb->Text(), "April");
    test::Key('A');
    EXPECT_EQ(cmb->Text(), "August");
    EXPECT_TRUE(cmb->DroppedDown());
}

TEST_F(ComboBoxTest, AltDownF4EnterAndEscOpenAndCloseTheList) {
    cmb->SetText("March");
    cmb->SetFocus();
    TakeLog();

    AltDown();
    EXPECT_EQ(TakeLog(), (Log{"KeyDown 40", "CBN_DROPDOWN", "DropDown"}));
    EXPECT_TRUE(cmb->DroppedDown());
    EXPECT_EQ(SendMessage(cmb->hWnd(), CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_TRUE(IsWindowVisible(cmb->ListWindow()));

    // Moving in the open list chooses at once; Enter keeps the choice.
    test::Key(VK_DOWN);
    test::Key(VK_RETURN);
    EXPECT_EQ(TakeLog(),
              (Log{"KeyDown 40", "CBN_SELCHANGE", "Click 3", "KeyDown 13", "CBN_CLOSEUP"}));
    EXPECT_FALSE(cmb->DroppedDown());
    EXPECT_EQ(SendMessage(cmb->hWnd(), CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_FALSE(IsWindowVisible(cmb->ListWindow()));

    // F4 toggles; Esc puts back the item chosen when the list opened.
    test::Key(VK_F4);
    test::Key(VK_END);
    test::Key(VK_ESCAPE);
    EXPECT_EQ(TakeLog(),
              (Log{"KeyDown 115", "CBN_DROPDOWN", "DropDown", "KeyDown 35", "CBN_SELCHANGE",
                   "Click 11", "KeyDown 27", "CBN_CLOSEUP", "CBN_SELCHANGE", "Click 3"}));
    test::Key(VK_F4);
    test::Key(VK_F4);
    EXPECT_EQ(TakeLog(),
              (Log{"KeyDown 115", "CBN_DROPDOWN", "DropDown", "KeyDown 115", "CBN_CLOSEUP"}));
    EXPECT_EQ(cmb->Text(), "April");

    // Enter and Esc on a closed list do nothing to it.
    test::Key(VK_RETURN);
    test::Key(VK_ESCAPE);
    EXPECT_EQ(TakeLog(), (Log{"KeyDown 13", "KeyDown 27"}));
    EXPECT_FALSE(cmb->DroppedDown());

    // A parent that empties the list as it closes leaves nothing chosen.
    test::Key(VK_F4);
    test::Key(VK_DOWN);
    g_onCloseUp = [this] { cmb->Clear(); };
    test::Key(VK_ESCAPE);
    EXPECT_EQ(cmb->ListIndex(), -1);
    EXPECT_EQ(cmb->Text(), "");
    for (const char* month : kMonths) cmb->AddItem(month);
    ClickBox();
    ClickRow(5);
    EXPECT_EQ(cmb->ListIndex(), -1);
    g_onCloseUp = nullptr;
    for (const char* month : kMonths) cmb->AddItem(month);
    TakeLog();

    // The parent may ask too.
    EXPECT_EQ(SendMessage(cmb->hWnd(), CB_SHOWDROPDOWN, TRUE, 0), TRUE);
    EXPECT_TRUE(cmb->DroppedDown());
    SendMessage(cmb->hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(cmb->DroppedDown());
    EXPECT_EQ(TakeLog(), (Log{"CBN_DROPDOWN", "DropDown", "CBN_CLOSEUP"}));
}

TEST_F(ComboBoxTest, PopupIsAnOwnedToolWindowBelowTheBoxThatLeavesFocusAndActivationAlone) {
    ClickBox();
    ASSERT_TRUE(cmb->DroppedDown());
    HWND list = cmb->ListWindow();
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetWindowLong(list, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE),
              static_cast<LONG_PTR>(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
    EXPECT_EQ(GetWindow(list, GW_OWNER), form->hWnd());
    EXPECT_EQ(GetActiveWindow(), form->hWnd());
    EXPECT_EQ(GetFocus(), cmb->hWnd());
    EXPECT_EQ(GetCapture(), list);

    RECT box, popup;
    GetWindowRect(cmb->hWnd(), &box);
    GetWindowRect(list, &popup);
    EXPECT_EQ(popup.left, box.left);
    EXPECT_EQ(popup.top, box.bottom);
    EXPECT_EQ(popup.Width(), box.Width());
    // Twelve items: eight rows show, with a one-pixel frame.
    EXPECT_EQ((popup.Height() - 2) % 8, 0);
    EXPECT_GT(ItemHeight(), 8);
}

TEST_F(ComboBoxTest, ListOpensAboveTheBoxWhenTheScreenEndsBelow) {
    RECT box;
    GetWindowRect(cmb->hWnd(), &box);
    form->Move(0, (768 - box.bottom - 10) * kTwipsPerPixel, 4500, 3000);
    GetWindowRect(cmb->hWnd(), &box);
    ClickBox();
    RECT popup;
    GetWindowRect(cmb->ListWindow(), &popup);
    EXPECT_EQ(popup.bottom, box.top);
    EXPECT_LT(popup.top, box.top);
}

TEST_F(ComboBoxTest, ClickingTheBoxOpensAndClickingARowChooses) {
    cmb->SetText("February");
    TakeLog();
    ClickBox();
    EXPECT_EQ(TakeLog(), (Log{"CBN_DROPDOWN", "DropDown"}));
    ASSERT_TRUE(cmb->DroppedDown());

    ClickRow(4);
    // The list closes before the choice is applied.
    EXPECT_EQ(TakeLog(), (Log{"CBN_CLOSEUP", "CBN_SELCHANGE", "Click 4"}));
    EXPECT_EQ(cmb->Text(), "May");
    EXPECT_FALSE(cmb->DroppedDown());
    EXPECT_FALSE(GetCapture());

    // Choosing the item already chosen changes nothing.
    ClickBox();
    ClickRow(4);
    EXPECT_EQ(TakeLog(), (Log{"CBN_DROPDOWN", "DropDown", "CBN_CLOSEUP"}));
}

TEST_F(ComboBoxTest, PressDragAndReleaseOverARowChoosesIt) {
    POINT p = ButtonPoint();
    test::MoveMouse(p.x, p.y);
    test::MouseDown();
    ASSERT_TRUE(cmb->DroppedDown());
    p = RowPoint(6);
    test::MoveMouse(p.x, p.y);
    test::MouseUp();
    EXPECT_EQ(cmb->Text(), "July");
    EXPECT_FALSE(cmb->DroppedDown());
}

TEST_F(ComboBoxTest, ButtonIsDrawnPushedOnlyWhileThePressLasts) {
    // The button's top-left pixel: the light edge when raised, the shadow
    // when pushed (client 100 x 21, the sunken edge takes two pixels).
    const int x = 100 - 2 - GetSystemMetrics(SM_CXVSCROLL), y = 2;
    EXPECT_EQ(BoxPixel(x, y), GetSysColor(COLOR_BTNHIGHLIGHT));
    POINT p = ButtonPoint();
    test::MoveMouse(p.x, p.y);
    test::MouseDown();
    EXPECT_EQ(BoxPixel(x, y), GetSysColor(COLOR_BTNSHADOW));
    test::MouseUp();
    EXPECT_TRUE(cmb->DroppedDown());
    EXPECT_EQ(BoxPixel(x, y), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(ComboBoxTest, HoverHighlightsTheRowUnderThePointerWithoutChoosingIt) {
    cmb->SetText("January");
    ClickBox();
    TakeLog();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), window = GetSysColor(COLOR_WINDOW);
    auto rowPixel = [&](int n) { return ListPixel(1, 1 + n * ItemHeight() + 1); };
    // The chosen item is highlighted as the list opens.
    EXPECT_EQ(rowPixel(0), highlight);
    EXPECT_EQ(rowPixel(3), window);

    POINT p = RowPoint(3);
    test::MoveMouse(p.x, p.y);
    EXPECT_EQ(rowPixel(3), highlight);
    EXPECT_EQ(rowPixel(0), window);
    EXPECT_EQ(cmb->ListIndex(), 0);
    EXPECT_TRUE(TakeLog().empty());

    // The keys go on from the highlighted row.
    test::Key(VK_DOWN);
    EXPECT_EQ(cmb->Text(), "May");
    EXPECT_EQ(rowPixel(4), highlight);
    EXPECT_EQ(rowPixel(3), window);
}

TEST_F(ComboBoxTest, APressOutsideClosesTheListAndIsSwallowed) {
    cmb->SetText("June");
    ClickBox();
    TakeLog();
    POINT outside = test::ClientToScreenPoint(form->hWnd(), 250, 150);
    test::Click(outside.x, outside.y);
    EXPECT_FALSE(cmb->DroppedDown());
    EXPECT_FALSE(IsWindowVisible(cmb->ListWindow()));
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(TakeLog(), (Log{"CBN_CLOSEUP"}));
    EXPECT_EQ(cmb->Text(), "June");

    // The next press reaches the form as usual.
    test::Click(outside.x, outside.y);
    EXPECT_EQ(TakeLog(), (Log{"form MouseDown"}));

    // A press on the box of the open list just closes it.
    ClickBox();
    ClickBox();
    EXPECT_EQ(TakeLog(), (Log{"CBN_DROPDOWN", "DropDown", "CBN_CLOSEUP"}));
    EXPECT_FALSE(cmb->DroppedDown());
}

TEST_F(ComboBoxTest, LosingTheFocusClosesTheList) {
    auto& other = form->Add<ComboBox>("cmbTahun");
    other.Move(2000, 300, 1000, 315);
    cmb->SetFocus();
    AltDown();
    TakeLog();
    test::Key(VK_TAB);
    EXPECT_EQ(GetFocus(), other.hWnd());
    EXPECT_FALSE(cmb->DroppedDown());
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(TakeLog(), (Log{"CBN_CLOSEUP"}));
}

TEST_F(ComboBoxTest, LongListsScrollByKeysArrowsWheelAndThumb) {
    cmb->SetListIndex(0);
    RECT client;
    auto openAt0 = [&] {
        cmb->SetListIndex(0);
        ClickBox();
        ASSERT_TRUE(cmb->DroppedDown());
        GetClientRect(cmb->ListWindow(), &client);
    };
    auto firstRowAfter = [&](auto scroll) {
        openAt0();
        scroll();
        ClickRow(0);
        return cmb->ListIndex();
    };
    auto clickList = [&](int x, int y) {
        POINT p = test::ClientToScreenPoint(cmb->ListWindow(), x, y);
        test::Click(p.x, p.y);
    };
    const int barX = 100 - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;

    // End brings the last item into view: the first row shows the fifth.
    EXPECT_EQ(firstRowAfter([] { test::Key(VK_END); }), 4);
    // Two presses on the down arrow.
    EXPECT_EQ(firstRowAfter([&] {
                  clickList(barX, 5);  // the up arrow: already at the top
                  clickList(barX, client.bottom - 5);
                  clickList(barX, client.bottom - 5);
              }),
              2);
    // One notch of the wheel: three rows.
    EXPECT_EQ(firstRowAfter([&] {
                  POINT p = RowPoint(2);
                  test::Wheel(p.x, p.y, -WHEEL_DELTA);
              }),
              3);
    // The thumb dragged to the bottom.
    EXPECT_EQ(firstRowAfter([&] {
                  POINT p = test::ClientToScreenPoint(cmb->ListWindow(), barX,
                                                      GetSystemMetrics(SM_CYVSCROLL) + 3);
                  test::MoveMouse(p.x, p.y);
                  test::MouseDown();
                  test::MoveMouse(p.x, p.y + 200);
                  test::MouseUp();
                  EXPECT_TRUE(cmb->DroppedDown());
              }),
              4);
    // A held arrow repeats after a delay and stops with the release.
    EXPECT_EQ(firstRowAfter([&] {
                  POINT p = test::ClientToScreenPoint(cmb->ListWindow(), barX, client.bottom - 5);
                  test::MoveMouse(p.x, p.y);
                  test::MouseDown();
                  test::AdvanceClock(ComboList::kRepeatDelayMs - 1);
                  test::AdvanceClock(1 + ComboList::kRepeatIntervalMs);
                  test::MouseUp();
                  test::AdvanceClock(1000);
              }),
              3);
    // A press on the box dragged below the list scrolls it a row per tick;
    // released there, it leaves the list open and chooses nothing.
    cmb->SetListIndex(0);
    TakeLog();
    POINT p = ButtonPoint();
    test::MoveMouse(p.x, p.y);
    test::MouseDown();
    p = test::ClientToScreenPoint(cmb->ListWindow(), 10, client.bottom + 10);
    test::MoveMouse(p.x, p.y);
    test::AdvanceClock(2 * ComboList::kRepeatIntervalMs);
    test::MouseUp();
    test::AdvanceClock(1000);
    EXPECT_TRUE(cmb->DroppedDown());
    EXPECT_EQ(TakeLog(), (Log{"CBN_DROPDOWN", "DropDown"}));
    ClickRow(0);
    EXPECT_EQ(cmb->ListIndex(), 2);
}

TEST_F(ComboBoxTest, CodeChangesRaiseClickWithoutNotifyingTheParent) {
    cmb->SetListIndex(3);
    cmb->SetText("March");
    cmb->SetText("March");  // no change, no Click
    cmb->SetListIndex(-1);
    EXPECT_EQ(TakeLog(), (Log{"Click 3", "Click 2", "Click -1"}));
    EXPECT_EQ(cmb->Text(), "");

    // What is not in the list is refused and changes nothing.
    cmb->SetText("May");
    TakeLog();
    for (int bad : {-2, 12}) {
        try {
            cmb->SetListIndex(bad);
            ADD_FAILURE() << bad;
        } catch (const ErrObject& e) {
            EXPECT_EQ(e.Number(), kErrInvalidProcedureCall);
        }
    }
    EXPECT_THROW(cmb->SetText("Smarch"), ErrObject);
    EXPECT_EQ(cmb->Text(), "May");
    EXPECT_TRUE(TakeLog().empty());

    // Clearing empties the list without a Click.
    cmb->Clear();
    EXPECT_EQ(cmb->ListCount(), 0);
    EXPECT_EQ(cmb->ListIndex(), -1);
    EXPECT_TRUE(TakeLog().empty());
    // An empty list opens and ignores the moving keys.
    cmb->SetFocus();
    test::Key(VK_DOWN);
    AltDown();
    EXPECT_TRUE(cmb->DroppedDown());
    test::Key(VK_END);
    EXPECT_EQ(TakeLog(),
              (Log{"KeyDown 40", "KeyDown 40", "CBN_DROPDOWN", "DropDown", "KeyDown 35"}));
}

TEST_F(ComboBoxTest, PaintsASunkenWhiteFieldHighlightedWhileFocused) {
    EXPECT_EQ(BoxPixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(BoxPixel(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(BoxPixel(3, 3), GetSysColor(COLOR_WINDOW));
    cmb->SetFocus();
    EXPECT_EQ(BoxPixel(3, 3), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(BoxPixel(2, 2), GetSysColor(COLOR_WINDOW));  // a white ring around the highlight

    // The chosen text is drawn on the field.
    auto darkPixels = [&] {
        int count = 0;
        for (int x = 3; x < 80; ++x)
            for (int y = 3; y < 18; ++y) count += BoxPixel(x, y) != GetSysColor(COLOR_HIGHLIGHT);
        return count;
    };
    EXPECT_EQ(darkPixels(), 0);
    cmb->SetText("September");
    EXPECT_GT(darkPixels(), 20);

    // Disabled: a grey field that takes no clicks.
    cmb->SetEnabled(false);
    EXPECT_EQ(BoxPixel(3, 3), GetSysColor(COLOR_BTNFACE));
    TakeLog();
    ClickBox();
    EXPECT_FALSE(cmb->DroppedDown());
    for (const std::string& seen : TakeLog())
        EXPECT_EQ(seen, "form MouseDown");  // the press falls through
}

TEST_F(ComboBoxTest, AHandlerMayDestroyTheBoxWhileTheListCloses) {
    auto owned = std::make_unique<ComboBox>(form.get(), "cmbTemporary");
    owned->Move(300, 1200, 1500, 315);
    for (const char* month : kMonths) owned->AddItem(month);
    bool clicked = false;
    owned->Click = [&] {
        clicked = true;
        owned.reset();
    };
    HWND box = owned->hWnd();
    POINT p = test::ClientToScreenPoint(box, 90, 10);
    test::Click(p.x, p.y);
    ASSERT_TRUE(owned->DroppedDown());
    HWND list = owned->ListWindow();
    RECT r;
    GetClientRect(list, &r);
    p = test::ClientToScreenPoint(list, 10, 1 + 2 * (r.bottom - 2) / ComboList::kMaxRows + 3);
    test::Click(p.x, p.y);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(owned);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_FALSE(IsWindow(list));
    EXPECT_FALSE(GetCapture());
    // The form goes on taking input.
    p = test::ClientToScreenPoint(form->hWnd(), 250, 150);
    test::Click(p.x, p.y);
    EXPECT_EQ(g_log.back(), "form MouseDown");
}

TEST_F(ComboBoxTest, TheFormsWindowMayGoWhileTheListIsOpen) {
    ClickBox();
    ASSERT_TRUE(cmb->DroppedDown());
    HWND list = cmb->ListWindow();
    DestroyWindow(form->hWnd());
    EXPECT_FALSE(IsWindow(list));
    EXPECT_FALSE(cmb->DroppedDown());
    EXPECT_FALSE(GetCapture());
    form.reset();
}

TEST_F(ComboBoxTest, TheListsScrollBarHasTheClassicLookAndShowsAHeldPage) {
    for (int i = 0; i < 20; ++i) cmb->AddItem("Item " + std::to_string(i));
    cmb->SetListIndex(0);
    ClickBox();
    ASSERT_TRUE(cmb->DroppedDown());
    // 32 rows, 8 shown: the bar beside them is 16 px wide at x 83, its track
    // from y 17 to 89, its 18 px thumb at the top.
    const COLORREF kFace = GetSysColor(COLOR_BTNFACE), kLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(ListPixel(90, 80), kLight);  // a checkerboard, light where x + y is even
    EXPECT_EQ(ListPixel(91, 80), kFace);
    EXPECT_EQ(ListPixel(90, 26), kFace);  // the thumb's face

    // Held below the thumb: a page down at once (the thumb moves to y 35),
    // then the page between the thumb and the down arrow is dark until the
    // button comes up.
    POINT p = test::ClientToScreenPoint(cmb->ListWindow(), 90, 80);
    test::MoveMouse(p.x, p.y);
    test::MouseDown();
    EXPECT_EQ(ListPixel(90, 26), kLight);
    EXPECT_EQ(ListPixel(90, 80), GetSysColor(COLOR_3DDKSHADOW));
    test::MouseUp();
    EXPECT_EQ(ListPixel(90, 80), kLight);
    ClickRow(0);
    EXPECT_EQ(cmb->ListIndex(), 8);
}

// The bar's parts for its rectangle, range, value and page.
TEST(ScrollBarLookTest, ArrowsTrackAndThumbFollowTheRangeAndTheBarsSize) {
    const RECT sheet{0, 0, 16, 308}, list{83, 1, 99, 105};
    struct {
        const char* what;
        RECT bar;
        int min, max, value, page;
        RECT up, down, track, thumb;
    } cases[] = {
        {"square thumb at Min", sheet, 1, 14, 1, 0,
         {0, 0, 16, 16}, {0, 292, 16, 308}, {0, 16, 16, 292}, {0, 16, 16, 32}},
        {"at Max", sheet, 1, 14, 14, 0,
         {0, 0, 16, 16}, {0, 292, 16, 308}, {0, 16, 16, 292}, {0, 276, 16, 292}},
        {"in between, 20 px a step", sheet, 1, 14, 7, 0,
         {0, 0, 16, 16}, {0, 292, 16, 308}, {0, 16, 16, 292}, {0, 136, 16, 152}},
        {"Max above Min: Max still at the bottom", sheet, 10, 0, 0, 0,
         {0, 0, 16, 16}, {0, 292, 16, 308}, {0, 16, 16, 292}, {0, 276, 16, 292}},
        {"Min equal to Max: at the top", sheet, 5, 5, 5, 0,
         {0, 0, 16, 16}, {0, 292, 16, 308}, {0, 16, 16, 292}, {0, 16, 16, 32}},
        {"a half pixel rounds to even (2.5)", {0, 0, 16, 58}, 0, 4, 1, 0,
         {0, 0, 16, 16}, {0, 42, 16, 58}, {0, 16, 16, 42}, {0, 18, 16, 34}},
        {"a half pixel rounds to even (7.5)", {0, 0, 16, 58}, 0, 4, 3, 0,
         {0, 0, 16, 16}, {0, 42, 16, 58}, {0, 16, 16, 42}, {0, 24, 16, 40}},
        {"arrows overlap: they share the height, no track", {0, 0, 16, 20}, 0, 10, 5, 0,
         {0, 0, 16, 10}, {0, 10, 16, 20}, {0, 10, 16, 10}, {}},
        {"track shorter than the thumb: no thumb", {0, 0, 16, 40}, 0, 10, 5, 0,
         {0, 0, 16, 16}, {0, 24, 16, 40}, {0, 16, 16, 24}, {}},
        {"track just as long: the thumb fills it", {0, 0, 16, 48}, 0, 10, 10, 0,
         {0, 0, 16, 16}, {0, 32, 16, 48}, {0, 16, 16, 32}, {0, 16, 16, 32}},
        {"page: 8 of 12 rows, one row down", list, 0, 4, 1, 8,
         {83, 1, 99, 17}, {83, 89, 99, 105}, {83, 17, 99, 89}, {83, 23, 99, 71}},
        {"page: 8 of 50 rows, rounded to the nearest pixel", list, 0, 42, 2, 8,
         {83, 1, 99, 17}, {83, 89, 99, 105}, {83, 17, 99, 89}, {83, 20, 99, 31}},
        {"page: 8 of 200 rows at the end, kMinThumb long", list, 0, 192, 192, 8,
         {83, 1, 99, 17}, {83, 89, 99, 105}, {83, 17, 99, 89}, {83, 81, 99, 89}},
    };
    for (const auto& c : cases) {
        ScrollBarLook look(c.bar, c.min, c.max, c.value, c.page);
        EXPECT_EQ(look.UpArrow(), c.up) << c.what;
        EXPECT_EQ(look.DownArrow(), c.down) << c.what;
        EXPECT_EQ(look.Track(), c.track) << c.what;
        EXPECT_EQ(look.Thumb(), c.thumb) << c.what;
    }
}

TEST(ScrollBarLookTest, PointsFindTheirPartsAndThumbPositionsTheirValues) {
    ScrollBarLook sheet({0, 0, 16, 308}, 1, 14, 7, 0);  // thumb from 136 to 152
    ScrollBarLook thumbless({0, 0, 16, 40}, 0, 10, 5, 0);  // track from 16 to 24
    using Part = ScrollBarLook::Part;
    struct {
        const ScrollBarLook& look;
        POINT p;
        Part part;
    } points[] = {
        {sheet, {8, 5}, Part::UpArrow},     {sheet, {8, 300}, Part::DownArrow},
        {sheet, {8, 135}, Part::PageUp},    {sheet, {8, 136}, Part::Thumb},
        {sheet, {8, 151}, Part::Thumb},     {sheet, {8, 152}, Part::PageDown},
        {sheet, {16, 140}, Part::None},     {thumbless, {8, 19}, Part::PageUp},
        {thumbless, {8, 20}, Part::PageDown},
    };
    for (const auto& c : points)
        EXPECT_EQ(c.look.PartAt(c.p), c.part) << c.p.x << "," << c.p.y;

    struct {
        int top, value;
    } tops[] = {{16, 1}, {-50, 1}, {116, 6}, {125, 6}, {127, 7}, {276, 14}, {1000, 14}};
    for (const auto& c : tops) EXPECT_EQ(sheet.ValueAtThumbTop(c.top), c.value) << c.top;
    EXPECT_EQ(thumbless.ValueAtThumbTop(100), 5);

    // A thumb held by the pointer is drawn where it is held, inside the track.
    ScrollBarLook held = sheet;
    held.MoveThumbTo(100);
    EXPECT_EQ(held.Thumb(), (RECT{0, 100, 16, 116}));
    held.MoveThumbTo(1000);
    EXPECT_EQ(held.Thumb(), (RECT{0, 276, 16, 292}));
}

}  // namespace
