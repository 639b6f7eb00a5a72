// The message loop, timers on the test clock, painting order, the recorded
// services, and the token that tells code after a call whether its object
// survived it.
#include <memory>

#include "platform/win/AliveToken.h"
#include "tests/platform/WinFixture.h"

namespace wintest {
namespace {

using LoopTest = WinTest;

TEST_F(LoopTest, PostedMessagesComeInOrderAndQuitEndsTheLoop) {
    HWND top = TopLevel();
    HWND gone = Child(top, 0, 0, 5, 5);
    PumpMessages();
    Log().clear();
    PostMessage(top, WM_USER + 1, 1, 0);
    PostMessage(gone, WM_USER + 2, 0, 0);
    PostMessage(top, WM_USER + 3, 3, 0);
    DestroyWindow(gone);
    PostQuitMessage(4);
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));

    MSG msg;
    std::vector<UINT> got;
    int result;
    while ((result = GetMessage(&msg, nullptr, 0, 0)) > 0) {
        got.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(msg.wParam, 4u);
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
    EXPECT_EQ(Messages({WM_USER + 1, WM_USER + 2, WM_USER + 3}), (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));

    // With nothing queued and nothing that could ever arrive, GetMessage
    // reports it rather than hang.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), -1);
}

TEST_F(LoopTest, PumpIsReentrantAndLeavesQuitForTheOuterLoop) {
    HWND top = TopLevel();
    int inner = 0;
    Override() = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) {
            PostMessage(h, WM_USER + 1, 0, 0);
            PostQuitMessage(0);
            EXPECT_FALSE(PumpMessages());  // a modal loop sees the quit and stops
            return 0;
        }
        if (msg == WM_USER + 1) ++inner;
        return std::nullopt;
    };
    PostMessage(top, WM_USER, 0, 0);
    EXPECT_FALSE(PumpMessages());
    EXPECT_EQ(inner, 1);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
}

TEST_F(LoopTest, TimersFireOnTheTestClockOncePerExpiry) {
    HWND top = TopLevel();
    static std::vector<std::pair<UINT_PTR, DWORD>> callbacks;
    callbacks.clear();
    ASSERT_EQ(SetTimer(top, 7, 50, nullptr), 7u);
    UINT_PTR free = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD time) {
        callbacks.push_back({id, time});
    });
    ASSERT_NE(free, 0u);
    Log().clear();

    test::AdvanceClock(49);
    EXPECT_TRUE(Messages({WM_TIMER}).empty());
    test::AdvanceClock(151);  // now 200
    EXPECT_EQ(Messages({WM_TIMER}).size(), 4u);
    EXPECT_EQ(Last(WM_TIMER)->wParam, 7u);
    EXPECT_EQ(callbacks.size(), 6u);
    EXPECT_EQ(callbacks.front(), std::make_pair(free, DWORD(30)));
    EXPECT_EQ(callbacks.back(), std::make_pair(free, DWORD(180)));

    // Resetting a timer restarts its interval; killing it stops it.
    SetTimer(top, 7, 100, nullptr);
    EXPECT_TRUE(KillTimer(nullptr, free));
    EXPECT_FALSE(KillTimer(nullptr, free));
    Log().clear();
    test::AdvanceClock(99);
    EXPECT_TRUE(Messages({WM_TIMER}).empty());
    test::AdvanceClock(1);
    EXPECT_EQ(Messages({WM_TIMER}).size(), 1u);
    EXPECT_EQ(callbacks.size(), 6u);

    // A destroyed window's timers go with it; a refusing system gives 0.
    DestroyWindow(top);
    EXPECT_FALSE(KillTimer(top, 7));
    test::RefuseTimers(true);
    EXPECT_EQ(SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {}), 0u);
    EXPECT_EQ(GetTickCount(), 300u);
}

TEST_F(LoopTest, PaintingGoesParentFirstWithinTheDamage) {
    HWND top = TopLevel(0, 0, 300, 200);
    HWND left = Child(top, 0, 0, 100, 100);
    HWND right = Child(top, 150, 0, 100, 100);
    HWND inner = Child(left, 10, 10, 20, 20);
    PumpMessages();
    Log().clear();

    // Damage to one child repaints what lies under it, then the child and
    // its own children; the other child is untouched.
    InvalidateRect(left, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(Sequence({WM_PAINT}), (std::vector<std::pair<HWND, UINT>>{
                                        {top, WM_PAINT}, {left, WM_PAINT}, {inner, WM_PAINT}}));
    EXPECT_TRUE(Messages({WM_NCPAINT}).empty());

    // Within WM_PAINT the update rectangle is the damaged part of the window.
    RECT update{};
    Override() = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_PAINT && h == top) GetUpdateRect(h, &update, FALSE);
        return std::nullopt;
    };
    RECT small{5, 5, 15, 15};
    InvalidateRect(right, &small, FALSE);
    UpdateWindow(right);
    EXPECT_EQ(update, (RECT{155, 5, 165, 15}));
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));

    // A frame redraw sends WM_NCPAINT; a hidden window paints nothing.
    Log().clear();
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(Messages({WM_NCPAINT}).size(), 1u);
    ShowWindow(top, SW_HIDE);
    Log().clear();
    InvalidateRect(top, nullptr, TRUE);
    PumpMessages();
    EXPECT_TRUE(Messages({WM_PAINT, WM_NCPAINT}).empty());
}

TEST_F(LoopTest, ServicesAreRecordedAndScreensComeFromTheHost) {
    HWND top = TopLevel();
    EXPECT_EQ(MessageBox(top, "Minimum Date Reached", "Error", MB_OK | MB_ICONSTOP), IDOK);
    test::SetMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "second", "Error: CreateCalendar", MB_OKCANCEL), IDCANCEL);
    auto boxes = test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, top);
    EXPECT_EQ(boxes[0].text, "Minimum Date Reached");
    EXPECT_EQ(boxes[0].type, MB_ICONSTOP);
    EXPECT_EQ(boxes[1].caption, "Error: CreateCalendar");

    EndProgramNow(0);
    EXPECT_EQ(test::ProgramEnds(), (std::vector<int>{0}));

    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    test::SetScreens({{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2560);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop, (RECT{0, 0, 1280, 1024}));
}

// An object with an event, as controls have; the handler may destroy it.
struct Sender {
    std::function<void(int& value)> Changed;
    AliveToken alive;
};

TEST_F(LoopTest, AliveTokensTellWhetherTheirObjectSurvivedACall) {
    auto sender = std::make_unique<Sender>();
    int value = 1;
    // 1. No handler, then one that answers through its argument.
    EXPECT_TRUE(sender->alive.Raise(sender->Changed, value));
    sender->Changed = [](int& v) { v = 2; };
    EXPECT_TRUE(sender->alive.Raise(sender->Changed, value));
    EXPECT_EQ(value, 2);

    // 2. A handler that destroys the sender; a watcher taken before still
    //    answers afterwards.
    AliveToken::Watcher watch = sender->alive.Watch();
    sender->Changed = [&](int&) { sender.reset(); };
    EXPECT_FALSE(sender->alive.Raise(sender->Changed, value));
    EXPECT_FALSE(watch.Alive());

    // 3. Any other call that reaches a handler: a message whose procedure
    //    destroys the object, and one whose procedure leaves it.
    HWND top = TopLevel();
    auto receiver = std::make_unique<Sender>();
    Override() = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_USER) return std::nullopt;
        if (wParam) receiver.reset();
        return 0;
    };
    EXPECT_TRUE(receiver->alive.Survives([&] { SendMessage(top, WM_USER, 0, 0); }));
    EXPECT_FALSE(receiver->alive.Survives([&] { SendMessage(top, WM_USER, 1, 0); }));
    EXPECT_FALSE(receiver);
}

}  // namespace
}  // namespace wintest
