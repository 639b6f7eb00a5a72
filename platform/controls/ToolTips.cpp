#include "platform/controls/ToolTips.h"

#include <algorithm>

#include "platform/forms/Control.h"
#include "platform/gdi/ScopedSelect.h"

namespace plat::ToolTips {

namespace {

constexpr const char* kClassName = "ZeltoToolTip";
constexpr UINT_PTR kShowTimer = 1;
constexpr int kPaddingX = 3, kPaddingY = 1;

struct State {
    HWND tip;
    HFONT font;
    // Compared, never followed: the control may be gone by the time the
    // timer fires, so its text is copied when the pointer reports it.
    const Control* over = nullptr;
    std::string text;
    POINT pointer;
    bool waiting = false;
    bool shown = false;
    bool suppressed = false;
};

State& Tip() {
    static State state;
    return state;
}

void Show();

LRESULT TipProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    State& s = Tip();
    switch (msg) {
        case WM_TIMER:
            if (wParam == kShowTimer && hwnd == s.tip) {
                KillTimer(hwnd, kShowTimer);
                s.waiting = false;
                Show();
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
            HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
            FrameRect(dc, &client, black);
            DeleteObject(black);
            {
                ScopedSelect font(dc, s.font);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
                RECT text{client.left + 1 + kPaddingX, client.top + 1 + kPaddingY, client.right - 1,
                          client.bottom - 1};
                DrawText(dc, s.text, -1, &text, DT_NOPREFIX);
            }
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// The tip window, made on first use and again when the platform has been
// reset or the window destroyed; a new window starts with a clean state.
bool EnsureWindow() {
    State& s = Tip();
    if (IsWindow(s.tip) && GetClassName(s.tip) == kClassName) return true;
    WNDCLASS existing;
    if (!GetClassInfo(kClassName, &existing)) {
        WNDCLASS wc;
        wc.lpszClassName = kClassName;
        wc.lpfnWndProc = TipProcedure;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        if (!RegisterClass(wc)) return false;
    }
    if (!s.font) {
        LOGFONT lf;
        lf.lfHeight = -11;
        lf.lfFaceName = "Tahoma";
        s.font = CreateFontIndirect(&lf);
    }
    HFONT font = s.font;
    s = State{};
    s.font = font;
    s.tip = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, "",
                           WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return static_cast<bool>(s.tip);
}

void Hide() {
    State& s = Tip();
    if (s.waiting) KillTimer(s.tip, kShowTimer);
    s.waiting = false;
    if (s.shown) ShowWindow(s.tip, SW_HIDE);
    s.shown = false;
}

void StartWaiting() {
    State& s = Tip();
    s.waiting = SetTimer(s.tip, kShowTimer, kInitialDelay, nullptr) != 0;
}

// Sizes the tip to its text and puts it below the pointer, kept on the
// screen the pointer is on.
void Show() {
    State& s = Tip();
    if (!s.over || s.text.empty() || s.suppressed) return;
    HDC dc = CreateCompatibleDC(nullptr);
    RECT text{0, 0, 0, 0};
    {
        ScopedSelect font(dc, s.font);
        DrawText(dc, s.text, -1, &text, DT_CALCRECT | DT_NOPREFIX);
    }
    DeleteDC(dc);
    int width = text.right + 2 * (1 + kPaddingX), height = text.bottom + 2 * (1 + kPaddingY);

    RECT screen = GetScreens().front();
    for (const RECT& r : GetScreens())
        if (PtInRect(&r, s.pointer)) screen = r;
    int x = std::max<int>(screen.left, std::min<int>(s.pointer.x, screen.right - width));
    int y = s.pointer.y + kOffsetBelowPointer;
    // No room below: above the pointer instead.
    if (y + height > screen.bottom) y = std::max<int>(screen.top, s.pointer.y - height - 2);
    SetWindowPos(s.tip, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(s.tip, nullptr, TRUE);
    s.shown = true;
}

}  // namespace

void Install() {
    SetPointerObserver(PointerObserver{
        [](const Control* over, POINT screen) { PointerMoved(over, screen); },
        [] { ButtonPressed(); },
        [](const Control* gone) {
            if (gone == Tip().over) Reset();
        },
    });
}

void PointerMoved(const Control* control, POINT screenPoint) {
    if (!EnsureWindow()) return;
    State& s = Tip();
    std::string text = control ? control->ToolTipText() : std::string();
    s.pointer = screenPoint;
    if (control != s.over) {
        // 1. A new control: whatever showed goes, and the wait starts over.
        Hide();
        s.over = control;
        s.suppressed = false;
    } else if (s.shown) {
        // 2. Still on the shown tip's control: it stays where it is.
        if (text != s.text) {
            s.text = std::move(text);
            Show();
        }
        return;
    }
    // 3. Waiting: the pointer has not rested yet, so the wait restarts.
    s.text = std::move(text);
    if (s.over && !s.text.empty() && !s.suppressed)
        StartWaiting();
    else
        Hide();
}

void ButtonPressed() {
    if (!EnsureWindow()) return;
    Hide();
    Tip().suppressed = true;
}

void Reset() {
    if (!EnsureWindow()) return;
    Hide();
    State& s = Tip();
    s.over = nullptr;
    s.text.clear();
    s.suppressed = false;
}

HWND Window() {
    State& s = Tip();
    return s.shown && IsWindow(s.tip) && GetClassName(s.tip) == kClassName ? s.tip : HWND();
}

std::string Text() {
    return Window() ? Tip().text : std::string();
}

}  // namespace plat::ToolTips
