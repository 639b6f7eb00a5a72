// Windows: creation and destruction, relations, data, text, geometry and
// properties.
#include "tests/platform/WinFixture.h"

namespace wintest {
namespace {

using WindowsTest = WinTest;

TEST_F(WindowsTest, CreationSendsItsMessagesInOrderAndShowsWhenAsked) {
    HWND top = TopLevel();
    ASSERT_TRUE(top);
    std::vector<UINT> expected = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
    auto seen = Messages({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW});
    seen.resize(std::min(seen.size(), expected.size()));
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);

    // The default frame: 4 px sizing border and a 19 px caption.
    RECT window, client;
    GetWindowRect(top, &window);
    GetClientRect(top, &client);
    EXPECT_EQ(window, (RECT{100, 100, 400, 300}));
    EXPECT_EQ(client, (RECT{0, 0, 300 - 8, 200 - 8 - 19}));
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(origin, (POINT{104, 123}));
}

TEST_F(WindowsTest, RefusedCreationFailsAndLeavesNoWindow) {
    for (UINT refused : {WM_NCCREATE, WM_CREATE}) {
        Override() = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == refused) return refused == WM_CREATE ? -1 : 0;
            return std::nullopt;
        };
        Log().clear();
        HWND hwnd = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        EXPECT_FALSE(hwnd);
        EXPECT_FALSE(IsWindow(Log().front().hwnd));
        EXPECT_EQ(Messages({WM_NCDESTROY}).size(), 1u);
    }
    EXPECT_FALSE(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CreateWindowEx(0, "Recorder", "", WS_CHILD, 0, 0, 1, 1, HWND(999999), nullptr, nullptr, nullptr));
}

TEST_F(WindowsTest, DestroyReachesChildrenAndOwnedWindowsAndNeverReusesHandles) {
    HWND top = TopLevel();
    HWND child = Child(top, 0, 0, 50, 50);
    HWND grandchild = Child(child, 0, 0, 10, 10);
    HWND owned = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    Log().clear();

    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> expected = {
        {owned, WM_DESTROY},      {owned, WM_NCDESTROY},      {top, WM_DESTROY},
        {child, WM_DESTROY},      {grandchild, WM_DESTROY},   {grandchild, WM_NCDESTROY},
        {child, WM_NCDESTROY},    {top, WM_NCDESTROY}};
    EXPECT_EQ(Sequence({WM_DESTROY, WM_NCDESTROY}), expected);
    for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(GetActiveWindow(), HWND());
    EXPECT_EQ(GetFocus(), HWND());

    HWND next = TopLevel();
    for (HWND h : {top, child, grandchild, owned}) EXPECT_NE(next, h);
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
}

TEST_F(WindowsTest, WindowMayDestroyItselfInsideItsOwnProcedure) {
    HWND top = TopLevel();
    bool destroyedDuringCall = false;
    Override() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_USER) return std::nullopt;
        DestroyWindow(hwnd);
        destroyedDuringCall = !IsWindow(hwnd);
        // The procedure goes on after its window is gone.
        SetWindowLong(hwnd, GWL_USERDATA, 5);
        return 42;
    };
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 42);
    EXPECT_TRUE(destroyedDuringCall);
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(WindowsTest, RelationsAndSearch) {
    HWND top = TopLevel();
    HWND a = Child(top, 0, 0, 10, 10);
    HWND b = Child(top, 20, 0, 10, 10);
    SetWindowText(b, "second");
    EXPECT_EQ(GetParent(a), top);
    EXPECT_EQ(GetParent(top), HWND());
    EXPECT_TRUE(IsChild(top, b));
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);  // the newest child is on top
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
    EXPECT_EQ(GetChildWindows(top), (std::vector<HWND>{a, b}));
    EXPECT_EQ(FindWindowEx(top, nullptr, "recorder", "second"), b);
    EXPECT_EQ(FindWindowEx(top, b, "Recorder", ""), a);
    EXPECT_EQ(FindWindowEx(nullptr, nullptr, "Recorder", "top"), top);
    EXPECT_EQ(GetClassName(a), "Recorder");
    char name[4];
    EXPECT_EQ(GetClassName(a, name, sizeof name), 3);
    EXPECT_STREQ(name, "Rec");
}

TEST_F(WindowsTest, StylesProceduresAndUserData) {
    HWND top = TopLevel();
    Log().clear();
    LONG_PTR old = SetWindowLong(top, GWL_STYLE, GetWindowLong(top, GWL_STYLE) & ~WS_THICKFRAME);
    EXPECT_TRUE(old & WS_THICKFRAME);
    EXPECT_EQ(Messages({WM_STYLECHANGING, WM_STYLECHANGED}), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(Last(WM_STYLECHANGED)->wParam, static_cast<WPARAM>(GWL_STYLE));

    static int replacementCalls = 0;
    WNDPROC replacement = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        ++replacementCalls;
        return m == WM_USER ? 7 : DefWindowProc(h, m, w, l);
    };
    LONG_PTR previous = SetWindowLong(top, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(replacement));
    EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(&RecordingProc));
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 7);
    Override() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return m == WM_USER ? std::optional<LRESULT>(9) : std::nullopt;
    };
    EXPECT_EQ(CallWindowProc(previous, top, WM_USER, 0, 0), 9);
    EXPECT_EQ(CallWindowProc(LONG_PTR(0), top, WM_USER, 0, 0), 0);

    EXPECT_EQ(SetWindowLong(top, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLong(top, GWL_USERDATA), 1234);

    // Another process's window keeps its procedure.
    HWND foreign = TopLevel();
    test::SetWindowProcess(foreign, GetCurrentProcessId() + 1);
    EXPECT_EQ(SetWindowLong(foreign, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(replacement)), 0);
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(foreign, &pid), GetCurrentThreadId());
    EXPECT_EQ(pid, GetCurrentProcessId() + 1);
    EXPECT_EQ(GetWindowLong(foreign, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
}

TEST_F(WindowsTest, TextTravelsThroughMessagesWithoutSplittingCharacters) {
    HWND top = TopLevel();
    ASSERT_TRUE(SetWindowText(top, "Hari Raya — Idul Fitri"));
    EXPECT_EQ(GetWindowText(top), "Hari Raya — Idul Fitri");
    EXPECT_EQ(GetWindowTextLength(top), static_cast<int>(std::string("Hari Raya — Idul Fitri").size()));
    char buffer[12];  // room for "Hari Raya " and two of the dash's three bytes
    EXPECT_EQ(GetWindowText(top, buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "Hari Raya ");
    EXPECT_EQ(Messages({WM_SETTEXT}).size(), 1u);
    EXPECT_EQ(GetWindowText(HWND(123456)), "");
}

TEST_F(WindowsTest, SetWindowPosMessagesAndClientArea) {
    HWND top = TopLevel();
    Log().clear();
    SetWindowPos(top, nullptr, 10, 20, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Messages({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    EXPECT_EQ(Last(WM_SIZE)->lParam, MAKELPARAM(192, 73));

    // Moving without resizing skips WM_NCCALCSIZE and WM_SIZE.
    Log().clear();
    MoveWindow(top, 30, 40, 200, 100, TRUE);
    EXPECT_EQ(Messages({WM_NCCALCSIZE, WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE}));
    EXPECT_EQ(Last(WM_MOVE)->lParam, MAKELPARAM(34, 63));

    // A frame change asks for new margins even at the same size; a window
    // may answer with its own.
    Override() = [](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_NCCALCSIZE || !wParam) return std::nullopt;
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        p->rgrc[0] = {p->rgrc[0].left + 3, p->rgrc[0].top + 30, p->rgrc[0].right - 3, p->rgrc[0].bottom - 3};
        return 0;
    };
    Log().clear();
    SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(Messages({WM_NCCALCSIZE, WM_SIZE}), (std::vector<UINT>{WM_NCCALCSIZE, WM_SIZE}));
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client, (RECT{0, 0, 194, 67}));

    // WM_WINDOWPOSCHANGING may change the request.
    Override() = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->cx = 250;
        return std::nullopt;
    };
    SetWindowPos(top, nullptr, 0, 0, 222, 100, SWP_NOMOVE | SWP_NOZORDER);
    RECT window;
    GetWindowRect(top, &window);
    EXPECT_EQ(window.Width(), 250);
}

TEST_F(WindowsTest, ChildCoordinatesFollowTheParentsClientArea) {
    HWND top = TopLevel(100, 100);
    HWND child = Child(top, 10, 20, 50, 40);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r, (RECT{114, 143, 164, 183}));
    POINT p{0, 0};
    MapWindowPoints(child, top, &p, 1);
    EXPECT_EQ(p, (POINT{10, 20}));
    POINT s{120, 150};
    ScreenToClient(child, &s);
    EXPECT_EQ(s, (POINT{6, 7}));
    EXPECT_EQ(WindowFromPoint({120, 150}), child);
    EXPECT_EQ(WindowFromPoint({200, 250}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, {15, 25}), child);
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(WindowFromPoint({120, 150}), top);
    EnableWindow(child, TRUE);
    ShowWindow(child, SW_SHOW);
    EnableWindow(child, FALSE);
    EXPECT_EQ(WindowFromPoint({120, 150}), top);  // disabled windows are passed over
}

TEST_F(WindowsTest, SystemCommandsMinimiseMaximiseRestoreAndClose) {
    HWND top = TopLevel(100, 100, 300, 200);
    SendMessage(top, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(top));
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r, (RECT{0, 0, 1024, 768}));
    EXPECT_EQ(Last(WM_SIZE)->wParam, SIZE_MAXIMIZED);
    SendMessage(top, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(top));
    GetWindowRect(top, &r);
    EXPECT_EQ(r, (RECT{100, 100, 400, 300}));
    SendMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(top));
    EXPECT_EQ(Last(WM_SIZE)->wParam, SIZE_MINIMIZED);
    EXPECT_NE(GetActiveWindow(), top);
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsIconic(top));
    EXPECT_EQ(GetActiveWindow(), top);

    Log().clear();
    SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Messages({WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(WindowsTest, PropertiesAreSetReadRemovedAndListed) {
    HWND top = TopLevel();
    EXPECT_TRUE(SetProp(top, "1234C", 2));
    EXPECT_TRUE(SetProp(top, "C15#1234", 1));
    EXPECT_TRUE(SetProp(top, "1234C", 3));
    EXPECT_EQ(GetProp(top, "1234C"), 3);
    EXPECT_EQ(GetProp(top, "missing"), 0);
    using Props = std::vector<std::pair<std::string, LONG_PTR>>;
    EXPECT_EQ(EnumProps(top), (Props{{"1234C", 3}, {"C15#1234", 1}}));
    EXPECT_EQ(RemoveProp(top, "1234C"), 3);
    EXPECT_EQ(RemoveProp(top, "1234C"), 0);
    EXPECT_EQ(EnumProps(top), (Props{{"C15#1234", 1}}));
    EXPECT_FALSE(SetProp(HWND(987654), "x", 1));

    // A full store refuses new names but still changes existing ones.
    test::FailPropWritesAfter(1);
    EXPECT_TRUE(SetProp(top, "a", 1));
    EXPECT_FALSE(SetProp(top, "b", 1));
    EXPECT_EQ(GetProp(top, "b"), 0);
    EXPECT_TRUE(SetProp(top, "a", 2));
    EXPECT_EQ(GetProp(top, "a"), 2);
}

}  // namespace
}  // namespace wintest
