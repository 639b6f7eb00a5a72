// Focus, activation, capture, mouse and keyboard input, and hooks.
#include "tests/platform/WinFixture.h"

namespace wintest {
namespace {

using InputTest = WinTest;

TEST_F(InputTest, ActivationAndFocusMessagesComeInOrder) {
    HWND first = TopLevel(0, 0);
    HWND edit = Child(first, 10, 10, 50, 20);
    SetFocus(edit);
    // Creating second moves activation and the focus to it, so the switch below deactivates second
    // and takes the focus from it, not from edit.
    HWND second = TopLevel(400, 0);
    Log().clear();

    SetActiveWindow(first);
    // The old active window hears both deactivation messages before the new one hears either, and
    // the focus moves only after activation.
    std::vector<std::pair<HWND, UINT>> expected = {
        {second, WM_NCACTIVATE}, {second, WM_ACTIVATE}, {first, WM_NCACTIVATE},
        {first, WM_ACTIVATE},    {second, WM_KILLFOCUS}, {first, WM_SETFOCUS}};
    EXPECT_EQ(Sequence({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}), expected);
    // The test takes Log()[1] to be second's WM_ACTIVATE: its low word says it is losing
    // activation and its lParam names the window gaining it.
    EXPECT_EQ(LOWORD(Log()[1].wParam), WA_INACTIVE);
    EXPECT_EQ(HwndFromParam(Log()[1].lParam), first);

    // Focus moves inside a window with KILLFOCUS then SETFOCUS, each naming the other.
    Log().clear();
    // SetFocus returns the previous focus, here first itself, since activation gave the focus to
    // the top-level window rather than back to edit.
    EXPECT_EQ(SetFocus(edit), first);
    auto seq = Sequence({WM_KILLFOCUS, WM_SETFOCUS});
    ASSERT_EQ(seq.size(), 2u);
    EXPECT_EQ(seq[0], std::make_pair(first, WM_KILLFOCUS));
    EXPECT_EQ(seq[1], std::make_pair(edit, WM_SETFOCUS));
    // Each wParam names the other side: KILLFOCUS the window about to get the focus, SETFOCUS the
    // one that lost it.
    EXPECT_EQ(HwndFromParam(static_cast<LPARAM>(Last(WM_KILLFOCUS)->wParam)), edit);
    EXPECT_EQ(HwndFromParam(static_cast<LPARAM>(Last(WM_SETFOCUS)->wParam)), first);

    // Focusing a window of the other top-level activates that one first.
    HWND other = Child(second, 0, 0, 10, 10);
    SetFocus(other);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), other);

    // A disabled window cannot take the focus, and disabling drops it.
    EnableWindow(other, FALSE);
    // Disabling the focused window leaves nothing focused, and SetFocus on a disabled window fails
    // with a null result.
    EXPECT_EQ(GetFocus(), HWND());
    EXPECT_EQ(SetFocus(other), HWND());
}

TEST_F(InputTest, ActivateAppWhenAnotherProcessTakesOrGivesActivation) {
    HWND ours = TopLevel(0, 0);
    HWND theirs = TopLevel(400, 0);
    // A different process id makes the switch cross processes, which is what brings
    // WM_ACTIVATEAPP.
    test::SetWindowProcess(theirs, GetCurrentProcessId() + 1);
    SetActiveWindow(ours);
    Log().clear();
    SetForegroundWindow(theirs);
    const Seen* leaving = Last(WM_ACTIVATEAPP);
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(leaving->hwnd, ours);
    EXPECT_EQ(leaving->wParam, static_cast<WPARAM>(FALSE));
    // The active window now belongs to the other process, so this thread sees no active window and
    // no focus.
    EXPECT_EQ(GetActiveWindow(), HWND());  // not one of ours
    EXPECT_EQ(GetFocus(), HWND());

    Log().clear();
    SetForegroundWindow(ours);
    auto seq = Sequence({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE});
    // Other messages may come first, so only the last three are checked: ACTIVATEAPP precedes this
    // activation's NCACTIVATE and ACTIVATE.
    ASSERT_GE(seq.size(), 3u);
    EXPECT_EQ(seq[seq.size() - 3], std::make_pair(ours, WM_ACTIVATEAPP));
    EXPECT_EQ(Last(WM_ACTIVATEAPP)->wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(InputTest, ClickActivatesAndArrivesInClientOrFrameCoordinates) {
    HWND back = TopLevel(0, 0, 300, 200);
    HWND front = TopLevel(500, 0, 300, 200);
    ASSERT_EQ(GetActiveWindow(), front);
    Log().clear();

    test::Click(50, 60);  // client area of the inactive window
    EXPECT_EQ(GetActiveWindow(), back);
    auto order = Messages({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP});
    // The cursor is set before the activation question and again after it; the two WM_ACTIVATE are
    // front losing and back gaining activation.
    std::vector<UINT> expected = {WM_SETCURSOR, WM_MOUSEACTIVATE, WM_ACTIVATE, WM_ACTIVATE,
                                  WM_SETCURSOR, WM_LBUTTONDOWN,  WM_LBUTTONUP};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(LOWORD(Last(WM_ACTIVATE)->wParam), WA_CLICKACTIVE);
    // back lies at the screen origin with its client area 4 right and 23 down, the same offsets
    // the capture test uses, so the click at (50, 60) arrives as (46, 37).
    EXPECT_EQ(Last(WM_LBUTTONDOWN)->lParam, MAKELPARAM(46, 37));
    EXPECT_EQ(Last(WM_LBUTTONDOWN)->wParam & MK_LBUTTON, MK_LBUTTON);
    // The release's flags already show the left button up.
    EXPECT_EQ(Last(WM_LBUTTONUP)->wParam & MK_LBUTTON, 0u);

    // A press on the caption is a frame message with its hit code and the
    // screen position.
    Log().clear();
    test::Click(100, 10);
    ASSERT_NE(Last(WM_NCLBUTTONDOWN), nullptr);
    EXPECT_EQ(Last(WM_NCLBUTTONDOWN)->wParam, static_cast<WPARAM>(HTCAPTION));
    // Frame messages keep screen coordinates; they equal the click only because back sits at the
    // origin.
    EXPECT_EQ(Last(WM_NCLBUTTONDOWN)->lParam, MAKELPARAM(100, 10));

    // A window may keep a click from activating, or eat it.
    Override() = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The override ignores the window, so front, hit at (600, 100), stays inactive and loses
        // the press, while the release still arrives.
        if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATEANDEAT;
        return std::nullopt;
    };
    Log().clear();
    test::Click(600, 100);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_TRUE(Messages({WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(Messages({WM_LBUTTONUP}).size(), 1u);
}

TEST_F(InputTest, DefaultFrameDragsByTheCaptionAndPressesItsButtons) {
    HWND top = TopLevel(100, 100, 300, 200);
    // Dragging the caption moves the window with the pointer.
    test::QueueMouseMove(200, 110);
    test::QueueMouseButton(test::Button::Left, true);
    test::QueueMouseMove(230, 150);
    test::QueueMouseMove(250, 170);
    test::QueueMouseButton(test::Button::Left, false);
    // Queued input runs only when pumped: pressing at (200, 110) and letting go at (250, 170)
    // moves the window by (50, 60) to (150, 160), size unchanged.
    PumpMessages();
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r, (RECT{150, 160, 450, 360}));
    EXPECT_EQ(GetCapture(), HWND());

    // A button acts only when released on itself.
    POINT maximise{150 + 300 - 4 - 2 - 16 - 2 - 8, 160 + 4 + 2 + 7};
    test::QueueMouseMove(maximise.x, maximise.y);
    test::QueueMouseButton(test::Button::Left, true);
    test::QueueMouseMove(maximise.x - 100, maximise.y);
    test::QueueMouseButton(test::Button::Left, false);
    PumpMessages();
    // Pressed on the button but released 100 pixels left of it, so nothing happens; the plain
    // click after it maximises.
    EXPECT_FALSE(IsZoomed(top));
    test::Click(maximise.x, maximise.y);
    EXPECT_TRUE(IsZoomed(top));
    // The maximised window spans the 1024-pixel screen, so these offsets from its right edge and
    // top give (1010, 13).
    test::Click(1024 - 4 - 2 - 8, 4 + 2 + 7);  // close, on the maximised window
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(InputTest, HitTestCodesOfTheDefaultFrame) {
    HWND top = TopLevel(0, 0, 300, 200);
    struct {
        POINT pt;
        LRESULT hit;
    } cases[] = {
        {{1, 100}, HTLEFT},       {{298, 100}, HTRIGHT},     {{150, 1}, HTTOP},
        {{150, 198}, HTBOTTOM},   {{1, 1}, HTTOPLEFT},       {{298, 198}, HTBOTTOMRIGHT},
        {{150, 10}, HTCAPTION},   {{8, 10}, HTSYSMENU},      {{286, 10}, HTCLOSE},
        {{268, 10}, HTMAXBUTTON}, {{252, 10}, HTMINBUTTON},  {{150, 100}, HTCLIENT},
        {{400, 100}, HTNOWHERE},
    };
    // The window sits at the origin, so the screen coordinates WM_NCHITTEST takes equal window
    // coordinates; (400, 100) lies outside it.
    for (auto& c : cases)
        EXPECT_EQ(SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.hit)
            << c.pt.x << "," << c.pt.y;
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskAndOnlyWhenCloseInTimeAndPlace) {
    HWND top = TopLevel(0, 0, 300, 200);
    HWND plain = Child(top, 0, 0, 100, 100);
    HWND wants = Child(top, 150, 0, 100, 100, "DoubleClicker");
    POINT p = test::ClientToScreenPoint(plain, 10, 10);
    POINT q = test::ClientToScreenPoint(wants, 10, 10);

    Log().clear();
    test::DoubleClick(p.x, p.y);
    // Only the child of the class named "DoubleClicker" turns a quick second press into
    // WM_LBUTTONDBLCLK; the plain child gets two ordinary presses.
    EXPECT_EQ(Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));

    Log().clear();
    test::DoubleClick(q.x, q.y);
    EXPECT_EQ(Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));

    // Too slow, or too far apart: two single clicks.
    Log().clear();
    test::Click(q.x, q.y);
    // One millisecond past the double-click time splits the first pair; the next two clicks are
    // close in time, but a 5-pixel shift already puts them too far apart.
    test::AdvanceClock(GetDoubleClickTime() + 1);
    test::Click(q.x, q.y);
    test::Click(q.x + 5, q.y);
    EXPECT_TRUE(Messages({WM_LBUTTONDBLCLK}).empty());

    // The frame always gets double clicks.
    Log().clear();
    // (150, 10) is the caption of a window this size at the origin, as the hit-test table shows,
    // and the frame reports the double click whatever the class.
    test::DoubleClick(150, 10);
    EXPECT_EQ(Messages({WM_NCLBUTTONDBLCLK}).size(), 1u);
}

TEST_F(InputTest, CaptureRoutesThePointerAndReportsItsEnd) {
    HWND left = TopLevel(0, 0, 300, 200);
    HWND inside = Child(left, 0, 0, 100, 100);
    HWND right = TopLevel(400, 0, 300, 200);
    SetCapture(inside);
    Log().clear();
    test::MoveMouse(500, 100);
    const Seen* move = Last(WM_MOUSEMOVE);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->hwnd, inside);
    // The captured child gets the move though the pointer is over right, in its own client
    // coordinates: (500, 100) minus its client origin (4, 23) gives (496, 77).
    EXPECT_EQ(move->lParam, MAKELPARAM(500 - 4, 100 - 23));
    EXPECT_TRUE(Messages({WM_SETCURSOR}).empty());

    SetCapture(right);
    // Losing capture notifies the old holder, with lParam naming the new one; ReleaseCapture then
    // notifies right.
    EXPECT_EQ(Last(WM_CAPTURECHANGED)->hwnd, inside);
    EXPECT_EQ(HwndFromParam(Last(WM_CAPTURECHANGED)->lParam), right);
    ReleaseCapture();
    EXPECT_EQ(Last(WM_CAPTURECHANGED)->hwnd, right);
    EXPECT_EQ(GetCapture(), HWND());
    POINT pos;
    GetCursorPos(&pos);
    EXPECT_EQ(pos, (POINT{500, 100}));
}

TEST_F(InputTest, KeysCarryTheirBitsAndGoToTheFocus) {
    HWND top = TopLevel();
    HWND edit = Child(top, 0, 0, 50, 20);
    SetFocus(edit);
    Log().clear();

    test::KeyDown(VK_DOWN);
    test::KeyDown(VK_DOWN);  // auto-repeat: previous state bit set
    test::KeyUp(VK_DOWN);
    auto keys = Sequence({WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 3u);
    for (auto& k : keys) EXPECT_EQ(k.first, edit);
    EXPECT_EQ(Log()[0].lParam & (KF_REPEAT_BIT | KF_UP_BIT), 0);

    std::vector<LPARAM> bits;
    for (const Seen& s : Log())
        if (s.msg == WM_KEYDOWN || s.msg == WM_KEYUP) bits.push_back(s.lParam & (KF_REPEAT_BIT | KF_UP_BIT | KF_ALTDOWN_BIT));
    // The repeat bit reflects the key's previous state, so the repeated press and the release
    // carry it; only the release has the up bit, and Alt's bit stays clear.
    EXPECT_EQ(bits, (std::vector<LPARAM>{0, KF_REPEAT_BIT, KF_REPEAT_BIT | KF_UP_BIT}));

    // With Alt held, keys belong to the system and carry the context bit.
    Log().clear();
    test::KeyDown(VK_MENU);
    test::Key('F');
    test::KeyUp(VK_MENU);
    const Seen* sys = nullptr;
    for (const Seen& s : Log())
        if (s.msg == WM_SYSKEYDOWN && s.wParam == 'F') sys = &s;
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->lParam & KF_ALTDOWN_BIT);
    // Without Shift the character is lowercase 'f'; once Alt is released its high state bit is
    // clear.
    EXPECT_EQ(Last(WM_SYSCHAR)->wParam, static_cast<WPARAM>('f'));
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
    // Alt's own release is the system's too: a tap of Alt enters the menu bar
    // even while a control that eats plain key releases has the focus.
    ASSERT_NE(Last(WM_SYSKEYUP), nullptr);
    EXPECT_EQ(Last(WM_SYSKEYUP)->wParam, static_cast<WPARAM>(VK_MENU));

    // Text arrives as characters, one per code point; Enter makes a '\r'.
    Log().clear();
    // One WM_CHAR per code point: U+1F600 comes as a single value, not two UTF-16 halves.
    test::TypeText("a€😀");
    test::Key(VK_RETURN);
    std::vector<WPARAM> chars;
    for (const Seen& s : Log())
        if (s.msg == WM_CHAR) chars.push_back(s.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 0x20AC, 0x1F600, '\r'}));
}

TEST_F(InputTest, AltF4ClosesTheWindow) {
    HWND top = TopLevel();
    test::KeyDown(VK_MENU);
    test::Key(VK_F4);
    test::KeyUp(VK_MENU);
    EXPECT_FALSE(IsWindow(top));
}

// Nonzero from a keyboard hook drops the key; only digits under HC_ACTION are dropped, and the
// chain is not called on.
LRESULT CALLBACK_swallowDigits(int code, WPARAM vk, LPARAM) {
    return (code == HC_ACTION && vk >= '0' && vk <= '9') ? 1 : 0;
}

TEST_F(InputTest, KeyboardHookSwallowsKeysAsTheyLeaveTheQueue) {
    HWND top = TopLevel();
    // The hook lambdas capture nothing so they convert to HOOKPROC, which is why what they reach
    // must be static.
    static std::vector<WPARAM> hooked;
    static HHOOK watch;
    hooked.clear();
    HOOKPROC watcher = [](int code, WPARAM vk, LPARAM l) -> LRESULT {
        hooked.push_back(vk);
        return CallNextHookEx(watch, code, vk, l);
    };
    HHOOK swallow = SetWindowsHookEx(WH_KEYBOARD, CALLBACK_swallowDigits, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(swallow);
    Log().clear();
    test::Key('1');
    test::Key('A');
    // Both the press and the release of '1' are dropped; only 'A' gets through, to top.
    EXPECT_EQ(Messages({WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_EQ(Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(Last(WM_KEYDOWN)->hwnd, top);

    // The newest hook runs first and passes the key along the chain.
    watch = SetWindowsHookEx(WH_KEYBOARD, watcher, nullptr, 0);
    Log().clear();
    test::Key('2');
    // The watcher, installed last, sees the press and the release of '2' first and hands each to
    // the digit hook, which drops them.
    EXPECT_EQ(hooked, (std::vector<WPARAM>{'2', '2'}));
    EXPECT_TRUE(Messages({WM_KEYDOWN, WM_KEYUP}).empty());
    EXPECT_TRUE(UnhookWindowsHookEx(watch));
    EXPECT_TRUE(UnhookWindowsHookEx(swallow));
    // A hook handle can be removed only once.
    EXPECT_FALSE(UnhookWindowsHookEx(swallow));
    Log().clear();
    test::Key('3');
    EXPECT_EQ(Messages({WM_KEYDOWN}).size(), 1u);
}

TEST_F(InputTest, HookChainRunsNewestFirstThroughCallNextHookEx) {
    static std::vector<int> order;
    static HHOOK first, second;
    order.clear();
    first = SetWindowsHookEx(WH_MSGFILTER, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(1);
        return CallNextHookEx(first, code, w, l);
    }, nullptr, 0);
    second = SetWindowsHookEx(WH_MSGFILTER, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(2);
        EXPECT_EQ(code, MSGF_MENU);
        EXPECT_EQ(reinterpret_cast<MSG*>(l)->message, WM_MOUSEMOVE);
        // Adding one to the rest of the chain's result makes CallMsgFilter report true; with this
        // hook gone, first's pass-through leaves it false.
        return CallNextHookEx(second, code, w, l) + 1;
    }, nullptr, 0);
    MSG msg{nullptr, WM_MOUSEMOVE, 0, 0, 0, {}};
    EXPECT_TRUE(CallMsgFilter(&msg, MSGF_MENU));
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    UnhookWindowsHookEx(second);
    order.clear();
    EXPECT_FALSE(CallMsgFilter(&msg, MSGF_MENU));
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(InputTest, WheelGoesToTheWindowUnderThePointerAndUpToItsParent) {
    HWND top = TopLevel(0, 0);
    HWND child = Child(top, 0, 0, 100, 100);
    POINT p = test::ClientToScreenPoint(child, 5, 5);
    Log().clear();
    // The child under the pointer gets the wheel first, then top, both with the same delta.
    test::Wheel(p.x, p.y, -WHEEL_DELTA);
    auto seq = Sequence({WM_MOUSEWHEEL});
    ASSERT_EQ(seq.size(), 2u);
    EXPECT_EQ(seq[0].first, child);
    EXPECT_EQ(seq[1].first, top);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Last(WM_MOUSEWHEEL)->wParam), -WHEEL_DELTA);
}

TEST_F(InputTest, MouseEventMovesThePointerAndPressesButtons) {
    TopLevel(0, 0, 300, 200);
    // Absolute positions span 0 to 65535 across the screen, so 32768 landing on (512, 384) means a
    // 1024 by 768 screen.
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 32768, 32768, 0, 0);
    POINT pos;
    GetCursorPos(&pos);
    EXPECT_EQ(pos, (POINT{512, 384}));
    // Relative moves are signed deltas passed as DWORD: (512, 384) shifted by (-412, -284) gives
    // (100, 100).
    mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(-412), static_cast<DWORD>(-284), 0, 0);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    // The async state changes at once, before any message is pumped.
    EXPECT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
    Log().clear();
    PumpMessages();
    // The window is at the origin, so (100, 100) arrives as client point (96, 77).
    EXPECT_EQ(Last(WM_LBUTTONDOWN)->lParam, MAKELPARAM(100 - 4, 100 - 23));
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
}

}  // namespace
}  // namespace wintest
