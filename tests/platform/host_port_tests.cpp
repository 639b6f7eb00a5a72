// The port between the window services and a display: what a host is told
// is data (places, pixels, cursor pictures), enough to show windows without
// reaching behind the port; and a program without a host stops at once.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/gdi/Gdi.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/win/Host.h"
#include "platform/win/Win.h"

namespace {

using namespace plat;

// Two distinct fill colours, so the probe pixel of each later Present can be told apart from the
// fill before it.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Keeps the last of everything the window services told it.
class RecordingHost : public HeadlessHost {
public:
    // Keyed by the handle's value; each TopLevelChanged overwrites the entry, so only the latest
    // state of each window is kept.
    std::map<int32_t, TopLevelState> shown;
    // One entry per TopLevelDestroyed call, in call order, so a window reported twice would show
    // in the size.
    std::vector<int32_t> destroyed;
    // The pixel at `probe` (window coordinates) as each Present saw it.
    POINT probe{2, 2};
    // One colour per Present whose area contains probe; Presents that miss the probe add nothing.
    std::vector<COLORREF> presented;
    // Keeps the last non-null picture; a null call sets cursorNone and leaves this as it was.
    std::optional<CursorPicture> cursor;
    bool cursorNone = false;

    void TopLevelChanged(HWND hwnd, const TopLevelState& state) override { shown[hwnd.value] = state; }
    void TopLevelDestroyed(HWND hwnd) override { destroyed.push_back(hwnd.value); }
    // Skips an empty view and any area that does not contain the probe (right and bottom edges
    // exclusive), so only Presents covering the probe are recorded.
    void Present(HWND, const PixelView& pixels, const RECT& area) override {
        if (!pixels || probe.x < area.left || probe.x >= area.right || probe.y < area.top || probe.y >= area.bottom)
            return;
        // Four bytes per pixel and rows stride bytes apart; for the probe (2, 2) the offset is 2 *
        // stride + 8.
        const uint8_t* p = pixels.bits + probe.y * pixels.stride + probe.x * 4;
        // The bytes run blue, green, red, so p[2] is red; rebuilding with RGB lets the result
        // compare directly with kRed and kGreen.
        presented.push_back(RGB(p[2], p[1], p[0]));
    }
    void SetCursorPicture(const CursorPicture* picture) override {
        cursorNone = picture == nullptr;
        if (picture) cursor = *picture;
    }
};

class HostPortTest : public ::testing::Test {
protected:
    // Resets platform state before installing the host so nothing from an earlier test leaks in,
    // then registers the one class Make creates windows of, with the default window procedure.
    void SetUp() override {
        test::ResetPlatform();
        SetHost(&host_);
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "PortTest";
        ASSERT_TRUE(RegisterClass(wc));
    }
    // Reset again so nothing later still points at host_, which goes away with the fixture.
    void TearDown() override { test::ResetPlatform(); }

    // The rectangle becomes a position plus a size: {10, 20, 210, 170} gives a 200 x 150 window at
    // (10, 20).
    HWND Make(DWORD style, DWORD exStyle, HWND owner, const char* title, RECT r) {
        return CreateWindowEx(exStyle, "PortTest", title, style, r.left, r.top, r.Width(), r.Height(), owner, nullptr,
                              nullptr, nullptr);
    }

    RecordingHost host_;
};

TEST_F(HostPortTest, TopLevelChangesCarryPlaceVisibilityKindAndTitle) {
    HWND main = Make(WS_OVERLAPPEDWINDOW, 0, nullptr, "Main", {10, 20, 210, 170});
    HWND menu = Make(WS_POPUP, WS_EX_TOOLWINDOW, main, "", {50, 60, 90, 100});
    ShowWindow(main, SW_SHOW);
    ShowWindow(menu, SW_SHOWNOACTIVATE);
    PumpMessages();

    struct Expected {
        HWND hwnd;
        RECT rect;
        bool popup;
        const char* title;
    } cases[] = {{main, {10, 20, 210, 170}, false, "Main"}, {menu, {50, 60, 90, 100}, true, ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(host_.shown.count(c.hwnd.value)) << c.title;
        const TopLevelState& s = host_.shown[c.hwnd.value];
        EXPECT_EQ(s.rect, c.rect) << c.title;
        EXPECT_TRUE(s.visible) << c.title;
        EXPECT_FALSE(s.minimized) << c.title;
        EXPECT_EQ(s.popup, c.popup) << c.title;
        EXPECT_EQ(s.title, c.title);
    }

    // SWP_NOSIZE keeps the 200 x 150 size, so moving to (30, 40) gives {30, 40, 230, 190}.
    SetWindowPos(main, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(host_.shown[main.value].rect, (RECT{30, 40, 230, 190})) << "a move is reported with the new place";
    ShowWindow(main, SW_MINIMIZE);
    EXPECT_TRUE(host_.shown[main.value].minimized);
    EXPECT_FALSE(host_.shown[main.value].visible);
    ShowWindow(menu, SW_HIDE);
    EXPECT_FALSE(host_.shown[menu.value].visible);
    EXPECT_FALSE(host_.shown[menu.value].minimized);

    DestroyWindow(main);  // takes its owned popup with it
    // Two reports: the main window and the menu window it owns.
    EXPECT_EQ(host_.destroyed.size(), 2u);
}

TEST_F(HostPortTest, PresentHandsOverThePixelsAsTheyAreNow) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, 0, nullptr, "", {0, 0, 8, 8});
    PumpMessages();
    // Filling twice with different colours shows each Present carries the pixels current at that
    // moment, not a copy from the first one.
    for (COLORREF colour : {kRed, kGreen}) {
        HDC dc = GetWindowDC(top);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, 8, 8};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(top, dc);
        PumpMessages();  // drawing outside painting is presented at the next quiet moment
        ASSERT_FALSE(host_.presented.empty());
        EXPECT_EQ(host_.presented.back(), colour);
    }
    EXPECT_EQ(TopLevelPixels(top).width, 8);
    // A handle that names no window gives an empty view, which tests false.
    EXPECT_FALSE(TopLevelPixels(HWND(99999))) << "an unknown window has no pixels";
}

TEST_F(HostPortTest, ACursorPictureIsPixelsWithTheTransparentColourSeeThrough) {
    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 2, 1);
    HBITMAP old = SelectObject(screen, bitmap);
    SetPixel(screen, 0, 0, kRed);
    SetPixel(screen, 1, 0, kGreen);
    // The bitmap is deselected and its DC deleted before it becomes a cursor, so the cursor is
    // built from the bitmap alone.
    SelectObject(screen, old);
    DeleteDC(screen);

    // Hotspot (1, 0), and green is the colour to treat as transparent, so the second pixel should
    // lose its alpha.
    HCURSOR cursor = CreateCursorFromBitmap(bitmap.value, 1, 0, static_cast<int32_t>(kGreen));
    SetCursor(cursor);
    ASSERT_TRUE(host_.cursor.has_value());
    EXPECT_EQ(host_.cursor->width, 2);
    EXPECT_EQ(host_.cursor->height, 1);
    EXPECT_EQ(host_.cursor->hotspot, (POINT{1, 0}));
    ASSERT_EQ(host_.cursor->argb.size(), 2u);
    // ARGB order: alpha 0xFF, then red 0xFF, green and blue zero.
    EXPECT_EQ(host_.cursor->argb[0], 0xFFFF0000u) << "opaque red";
    EXPECT_EQ(host_.cursor->argb[1] >> 24, 0u) << "the transparent colour is see-through";
    int id = host_.cursor->id;

    // The picture is a copy: the bitmap may go, the cursor stays the same.
    DeleteObject(bitmap);
    // Switching to the arrow and back makes the host receive this cursor's picture again after its
    // bitmap is deleted.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SetCursor(cursor);
    EXPECT_EQ(host_.cursor->id, id);
    EXPECT_EQ(host_.cursor->argb[0], 0xFFFF0000u);

    SetCursor(nullptr);
    EXPECT_TRUE(host_.cursorNone);
}

TEST(HostPortDeathTest, AProgramWithoutAHostStopsAtOnce) {
    // The threadsafe style runs the dying statement in a freshly started copy of the test binary
    // rather than a plain fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SetHost(nullptr);
            GetSystemMetrics(SM_CXSCREEN);
        },
        "no display host installed");
}

}  // namespace
