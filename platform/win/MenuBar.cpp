#include "platform/win/MenuBar.h"

#include "platform/gdi/ScopedDCState.h"
#include "platform/win/DefaultFrame.h"
#include "platform/win/MenuLook.h"
#include "platform/win/MenuTracker.h"
#include "platform/win/Menus.h"

namespace plat::detail {

namespace {

using namespace MenuLook;

// The title drawn highlighted (raised under the pointer, pressed while its
// drop-down is open), and the timer that watches the pointer leave it: no
// message says when the pointer leaves the window altogether.
struct BarState {
    HWND hwnd;
    int hot = -1;
    bool open = false;
    UINT_PTR poll = 0;
} g_bar;

constexpr UINT kPollMs = 50;

void StopPolling() {
    if (g_bar.poll) KillTimer(nullptr, g_bar.poll);
    g_bar.poll = 0;
}

RECT Offset(RECT r, POINT by) {
    OffsetRect(&r, by.x, by.y);
    return r;
}

POINT WindowOrigin(HWND hwnd) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    return {window.left, window.top};
}

}  // namespace

MenuBar::MenuBar(HWND hwnd) : hwnd_(hwnd) {
    POINT origin = WindowOrigin(hwnd);
    for (RECT r : TitleRects(hwnd)) titles_.push_back(IsRectEmpty(&r) ? RECT{} : Offset(r, origin));
}

HMENU MenuBar::Menu() const {
    return GetMenu(hwnd_);
}

RECT MenuBar::TitleRect(int index) const {
    return index >= 0 && index < static_cast<int>(titles_.size())
               ? titles_[static_cast<size_t>(index)]
               : RECT{};
}

void MenuBar::ShowTitle(int index, bool open) {
    StopPolling();
    g_bar.hwnd = hwnd_;
    g_bar.hot = index;
    g_bar.open = open && index >= 0;
    Repaint(hwnd_);
}

// Titles sit side by side from the bar's left end, each its text's width
// plus padding, as tall as the bar.
std::vector<RECT> MenuBar::TitleRects(HWND hwnd) {
    std::vector<RECT> rects;
    HMENU menu = GetMenu(hwnd);
    RECT band = DefaultFrameLayout(hwnd).menuBar;
    int count = GetMenuItemCount(menu);
    if (count <= 0 || IsRectEmpty(&band)) return rects;
    HDC dc = CreateCompatibleDC(nullptr);
    {
        ScopedDCState saved(dc);
        SelectObject(dc, Font());
        int x = band.left;
        for (int i = 0; i < count; ++i) {
            MENUITEMINFO info;
            info.fMask = MIIM_FTYPE | MIIM_STRING;
            GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info);
            int width =
                (info.fType & MFT_SEPARATOR)
                    ? 0
                    : MeasureText(dc, SplitCaption(info.dwTypeData).text, 0).cx + 2 * kTitlePadding;
            RECT r{x, band.top, x + width, band.bottom};
            rects.push_back(width > 0 && r.right <= band.right ? r : RECT{});
            x += width;
        }
    }
    DeleteDC(dc);
    return rects;
}

void MenuBar::Paint(HWND hwnd, HDC dc) {
    RECT band = DefaultFrameLayout(hwnd).menuBar;
    if (IsRectEmpty(&band)) return;
    FillRect(dc, &band, GetSysColorBrush(COLOR_MENU));
    HMENU menu = GetMenu(hwnd);
    std::vector<RECT> rects = TitleRects(hwnd);
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        RECT r = rects[static_cast<size_t>(i)];
        if (IsRectEmpty(&r)) continue;
        MENUITEMINFO info;
        info.fMask = MIIM_STATE | MIIM_STRING;
        GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info);
        bool lit = g_bar.hwnd == hwnd && g_bar.hot == i;
        bool open = lit && g_bar.open;
        // Pressed titles are sunken with their text a pixel down and right;
        // a title under the pointer is raised.
        RECT text = r;
        if (open) OffsetRect(&text, 1, 1);
        DrawLabel(dc, Font(), SplitCaption(info.dwTypeData).text, text, DT_CENTER | DT_VCENTER,
                  InkFor(false, (info.fState & MFS_GRAYED) != 0));
        if (lit) DrawEdge(dc, &r, open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
}

int MenuBar::TitleAt(HWND hwnd, POINT screen) {
    POINT origin = WindowOrigin(hwnd);
    POINT p{screen.x - origin.x, screen.y - origin.y};
    std::vector<RECT> rects = TitleRects(hwnd);
    for (int i = 0; i < static_cast<int>(rects.size()); ++i)
        if (PtInRect(&rects[static_cast<size_t>(i)], p)) return i;
    return -1;
}

void MenuBar::PointerMoved(HWND hwnd, POINT screen, LRESULT hit) {
    if (MenuTracker::Active()) return;  // the menu loop shows the titles then
    if (hit == HTMENU)
        SetHot(hwnd, TitleAt(hwnd, screen));
    else if (g_bar.hwnd == hwnd)
        SetHot(hwnd, -1);
}

void MenuBar::SetHot(HWND hwnd, int title) {
    if (g_bar.hwnd == hwnd && g_bar.hot == title && !g_bar.open) return;
    HWND previous = g_bar.hwnd;
    g_bar.hwnd = title >= 0 ? hwnd : HWND();
    g_bar.hot = title;
    g_bar.open = false;
    if (previous && previous != hwnd && IsWindow(previous)) Repaint(previous);
    Repaint(hwnd);
    if (title < 0) {
        StopPolling();
    } else if (!g_bar.poll) {
        g_bar.poll = SetTimer(nullptr, 0, kPollMs, &MenuBar::Poll);
    }
}

// Every tick while a title is lit: is the pointer still on it?
void MenuBar::Poll(HWND, UINT, UINT_PTR, DWORD) {
    HWND hwnd = g_bar.hwnd;
    if (!IsWindow(hwnd) || g_bar.hot < 0) {
        StopPolling();
        return;
    }
    if (MenuTracker::Active()) return;
    POINT p;
    GetCursorPos(&p);
    SetHot(hwnd, WindowFromPoint(p) == hwnd ? TitleAt(hwnd, p) : -1);
}

void MenuBar::Repaint(HWND hwnd) {
    RECT band = DefaultFrameLayout(hwnd).menuBar;
    RECT client{};
    if (IsRectEmpty(&band) || !GetClientRect(hwnd, &client)) return;
    // Only the band: the rectangle is in client coordinates, above the client area.
    POINT clientOrigin{0, 0};
    ClientToScreen(hwnd, &clientOrigin);
    POINT origin = WindowOrigin(hwnd);
    OffsetRect(&band, origin.x - clientOrigin.x, origin.y - clientOrigin.y);
    RedrawWindow(hwnd, &band, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void MenuBar::Track(HWND hwnd, int title, bool open, bool selectFirst) {
    if (MenuTracker::Active() || !GetMenu(hwnd) || title < 0) return;
    StopPolling();
    MenuTracker::Outcome outcome;
    {
        MenuBar bar(hwnd);
        MenuTracker tracker(hwnd, 0);
        outcome = tracker.RunBar(bar, title, open, selectFirst);
    }
    if (!IsWindow(hwnd)) return;
    // The title under the pointer lights up again.
    g_bar = {};
    POINT p;
    GetCursorPos(&p);
    SetHot(hwnd, WindowFromPoint(p) == hwnd ? TitleAt(hwnd, p) : -1);
    Repaint(hwnd);
    if (outcome.chosen)
        PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<int>(outcome.id), 0), 0);
}

void MenuBar::TrackMouse(HWND hwnd, POINT screen) {
    int title = TitleAt(hwnd, screen);
    if (title >= 0) Track(hwnd, title, true, false);
}

void MenuBar::TrackKeyboard(HWND hwnd, char32_t ch) {
    HMENU menu = GetMenu(hwnd);
    std::vector<RECT> rects = TitleRects(hwnd);
    if (!menu || rects.empty()) return;
    // 1. Alt or F10 alone highlights the first title.
    if (ch == 0) {
        for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
            if (IsRectEmpty(&rects[static_cast<size_t>(i)])) continue;
            Track(hwnd, i, false, false);
            return;
        }
        return;
    }
    // 2. Alt with a title's access key opens its drop-down at the first item.
    char32_t key = FoldCase(ch);
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        if (IsRectEmpty(&rects[static_cast<size_t>(i)]) ||
            !GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        if (AccessKey(SplitCaption(info.dwTypeData).text) == key) {
            Track(hwnd, i, true, true);
            return;
        }
    }
    // 3. No title answers: the window may name one.
    LRESULT answer = SendMessage(hwnd, WM_MENUCHAR, MAKEWPARAM(static_cast<int>(ch), 0),
                                 static_cast<LPARAM>(menu.value));
    int item = LOWORD(static_cast<uintptr_t>(answer));
    if (item >= static_cast<int>(rects.size()) || IsRectEmpty(&rects[static_cast<size_t>(item)]))
        return;
    if (HIWORD(static_cast<uintptr_t>(answer)) == MNC_EXECUTE)
        Track(hwnd, item, true, true);
    else if (HIWORD(static_cast<uintptr_t>(answer)) == MNC_SELECT)
        Track(hwnd, item, false, false);
}

}  // namespace plat::detail
