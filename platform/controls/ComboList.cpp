#include "platform/controls/ComboList.h"

#include <algorithm>
#include <optional>

#include "platform/gdi/ScopedDCState.h"
#include "platform/gdi/ScopedSelect.h"

namespace plat {

namespace {

constexpr const char* kClassName = "ZeltoComboList";
constexpr int kTextIndent = 2;
constexpr int kWheelRows = 3;
constexpr UINT_PTR kRepeatTimer = 1;

void RegisterListClass(WNDPROC proc) {
    WNDCLASS existing;
    if (GetClassInfo(kClassName, &existing)) return;
    WNDCLASS wc;
    wc.lpszClassName = kClassName;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(wc);
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// The screen that holds a point, the primary one when none does.
RECT ScreenOf(POINT p) {
    std::vector<RECT> screens = GetScreens();
    for (const RECT& s : screens)
        if (PtInRect(&s, p)) return s;
    return screens.empty()
               ? RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}
               : screens[0];
}

}  // namespace

struct ComboList::Layout {
    RECT client{};
    RECT rows{};                       // the rows' area inside the one-pixel border
    std::optional<ScrollBarLook> bar;  // beside the rows when they do not all fit
};

ComboList::ComboList(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

ComboList::~ComboList() {
    if (!IsWindow(hwnd_)) return;
    // The window must not reach this object while it goes.
    SetWindowLong(hwnd_, GWL_USERDATA, 0);
    open_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
    DestroyWindow(hwnd_);
}

LRESULT ComboList::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    if (auto* list = reinterpret_cast<ComboList*>(GetWindowLong(hwnd, GWL_USERDATA))) {
        if (!list->hwnd_) list->hwnd_ = hwnd;
        return list->HandleMessage(msg, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void ComboList::Open(HWND owner, const RECT& anchor, const std::vector<std::string>& items,
                     const Look& look, int hot, bool buttonHeld) {
    // 1. Remember what to show, and measure a row in the box's font.
    items_ = &items;
    look_ = look;
    anchor_ = anchor;
    buttonHeld_ = buttonHeld;
    pressedInRows_ = false;
    held_ = Part::None;
    scrollingRows_ = false;
    HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRIC tm;
    {
        ScopedSelect font(dc, look.font);
        GetTextMetrics(dc, &tm);
    }
    DeleteDC(dc);
    itemHeight_ = std::max<int>(tm.tmHeight, 1);

    // 2. The window belongs to the form: a list made for another form (the
    //    box was moved) or destroyed with its form is made again.
    if (IsWindow(hwnd_) && GetWindow(hwnd_, GW_OWNER) != owner) {
        SetWindowLong(hwnd_, GWL_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (!IsWindow(hwnd_)) {
        hwnd_ = HWND();
        RegisterListClass(&ComboList::WindowProc);
        hwnd_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, "", WS_POPUP, 0, 0,
                               0, 0, owner, nullptr, nullptr, this);
        if (!IsWindow(hwnd_)) return;
    }

    // 3. Place it, bring the chosen row into view, show it on top without
    //    activating it, and take the mouse.
    top_ = 0;
    hot_ = -1;
    Place(anchor);
    SetHotIndex(hot);
    open_ = true;
    RECT r;
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.Width(), r.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    SetCapture(hwnd_);
}

void ComboList::Close() {
    if (!open_) return;
    open_ = false;  // first: giving the capture back must not read as a dismissal
    buttonHeld_ = pressedInRows_ = false;
    StopHolding();
    if (GetCapture() == hwnd_) ReleaseCapture();
    if (IsWindow(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
}

void ComboList::ItemsChanged() {
    int count = items_ ? static_cast<int>(items_->size()) : 0;
    if (hot_ >= count) hot_ = -1;
    if (!open_) return;
    Place(anchor_);
    ScrollTo(top_);
    Invalidate();
}

int ComboList::VisibleRows() const {
    int count = items_ ? static_cast<int>(items_->size()) : 0;
    return std::clamp(count, 1, kMaxRows);
}

void ComboList::SetHotIndex(int index) {
    int count = items_ ? static_cast<int>(items_->size()) : 0;
    if (index < -1 || index >= count) index = -1;
    if (index != hot_) Invalidate();
    hot_ = index;
    if (hot_ < 0) return;
    if (hot_ < top_)
        ScrollTo(hot_);
    else if (hot_ >= top_ + VisibleRows())
        ScrollTo(hot_ - VisibleRows() + 1);
}

// Below the box, as wide as the box; above it when the screen ends below
// and there is room above; never past the screen's sides.
void ComboList::Place(const RECT& anchor) {
    int width = anchor.Width();
    int height = VisibleRows() * itemHeight_ + 2;
    RECT screen = ScreenOf({anchor.left, anchor.top});
    int x = anchor.left, y = anchor.bottom;
    if (y + height > screen.bottom && anchor.top - height >= screen.top) y = anchor.top - height;
    x = std::max<int>(std::min<int>(x, screen.right - width), screen.left);
    MoveWindow(hwnd_, x, y, width, height, TRUE);
}

ComboList::Layout ComboList::Measure() const {
    Layout l;
    GetClientRect(hwnd_, &l.client);
    int count = items_ ? static_cast<int>(items_->size()) : 0;
    int visible = VisibleRows();
    bool scrollBar = count > visible;
    int barWidth = scrollBar ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    l.rows = {1, 1, std::max<int>(1, l.client.right - 1 - barWidth), l.client.bottom - 1};
    // The bar scrolls the top row; its thumb's share of the track is the
    // share of the list that the rows show.
    if (scrollBar) {
        RECT bar{l.rows.right, 1, l.rows.right + barWidth, l.client.bottom - 1};
        l.bar.emplace(bar, 0, count - visible, top_, visible);
    }
    return l;
}

void ComboList::Paint(HDC dc, const RECT& damage) {
    Layout l = Measure();
    FrameRect(dc, &l.client, GetSysColorBrush(COLOR_WINDOWFRAME));
    FillSolid(dc, l.rows, look_.back);
    int count = items_ ? static_cast<int>(items_->size()) : 0;
    {
        ScopedDCState saved(dc);
        SelectObject(dc, look_.font);
        SetBkMode(dc, TRANSPARENT);
        for (int i = top_; i < count && i < top_ + VisibleRows(); ++i) {
            RECT row{l.rows.left, l.rows.top + (i - top_) * itemHeight_, l.rows.right,
                     l.rows.top + (i - top_ + 1) * itemHeight_};
            bool hot = i == hot_;
            if (hot) FillSolid(dc, row, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : look_.fore);
            RECT text = row;
            text.left += kTextIndent;
            DrawText(dc, (*items_)[i], -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    // A held arrow or page stays pushed until the button comes up.
    if (l.bar) l.bar->Paint(dc, damage, true, held_);
}

int ComboList::RowAt(POINT p) const {
    Layout l = Measure();
    if (!PtInRect(&l.rows, p)) return -1;
    int row = top_ + (p.y - l.rows.top) / itemHeight_;
    int count = items_ ? static_cast<int>(items_->size()) : 0;
    return row < count && row < top_ + VisibleRows() ? row : -1;
}

void ComboList::ScrollTo(int top) {
    int count = items_ ? static_cast<int>(items_->size()) : 0;
    top = std::clamp(top, 0, std::max(0, count - VisibleRows()));
    if (top == top_) return;
    top_ = top;
    Invalidate();
}

void ComboList::Invalidate() {
    if (IsWindow(hwnd_)) InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT ComboList::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            Paint(dc, ps.rcPaint);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_MOUSEMOVE:
            if (open_) OnMove(p);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: {
            if (!open_) return 0;
            RECT client;
            GetClientRect(hwnd_, &client);
            // The capture brings presses anywhere on the screen here.
            if (!PtInRect(&client, p)) {
                if (callbacks_.Dismissed) callbacks_.Dismissed();
                return 0;
            }
            if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) OnButtonDown(p);
            return 0;
        }
        case WM_LBUTTONUP:
            if (open_) OnButtonUp(p);
            return 0;
        case WM_MOUSEWHEEL:
            if (open_) ScrollTo(top_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows);
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer) OnRepeat();
            return 0;
        case WM_DESTROY:
            // Owned windows go with their form, which may happen before the
            // box itself is destroyed.
            open_ = false;
            return 0;
        case WM_CAPTURECHANGED:
            // Someone else took the mouse (another window, a menu, the
            // activation moving on): the list cannot stay open without it.
            if (open_ && callbacks_.Dismissed) callbacks_.Dismissed();
            return 0;
        default:
            return DefWindowProc(hwnd_, msg, wParam, lParam);
    }
}

ComboList::Part ComboList::ScrollBarPartAt(POINT p) const {
    Layout l = Measure();
    return l.bar ? l.bar->PartAt(p) : Part::None;
}

void ComboList::Step(Part part) {
    switch (part) {
        case Part::UpArrow:
            ScrollTo(top_ - 1);
            break;
        case Part::DownArrow:
            ScrollTo(top_ + 1);
            break;
        case Part::PageUp:
            ScrollTo(top_ - VisibleRows());
            break;
        case Part::PageDown:
            ScrollTo(top_ + VisibleRows());
            break;
        default:
            break;
    }
}

void ComboList::OnButtonDown(POINT p) {
    // 1. The scroll bar: the thumb follows the pointer from where it was
    //    taken; arrows and track act at once, then again while held.
    if (Part part = ScrollBarPartAt(p); part != Part::None) {
        held_ = part;
        scrollingRows_ = false;
        if (part == Part::Thumb) {
            thumbGrab_ = p.y - Measure().bar->Thumb().top;
            return;
        }
        Step(part);
        Invalidate();
        SetTimer(hwnd_, kRepeatTimer, kRepeatDelayMs, nullptr);
        return;
    }
    // 2. A row: highlighted now, chosen when the button comes up on a row.
    int row = RowAt(p);
    if (row < 0) return;
    pressedInRows_ = true;
    SetHotIndex(row);
}

void ComboList::OnMove(POINT p) {
    if (held_ == Part::Thumb) {
        Layout l = Measure();
        if (!l.bar) return;
        int count = items_ ? static_cast<int>(items_->size()) : 0;
        int travel = l.bar->Track().Height() - l.bar->Thumb().Height();
        if (travel <= 0) return;
        int offset = p.y - thumbGrab_ - l.bar->Track().top;
        // The nearest top row for where the thumb would be, a half rounding
        // down the list (the scroll bar control rounds halves to even).
        ScrollTo((offset * (count - VisibleRows()) + travel / 2) / travel);
        return;
    }
    if (held_ != Part::None) return;
    int row = RowAt(p);
    if (row >= 0) {
        SetHotIndex(row);
        return;
    }
    // A press dragged above or below the rows scrolls them towards the
    // pointer while it stays there.
    Layout l = Measure();
    bool choosing = buttonHeld_ || pressedInRows_;
    if (choosing && l.bar && !scrollingRows_ && (p.y < l.rows.top || p.y >= l.rows.bottom)) {
        scrollingRows_ = true;
        SetTimer(hwnd_, kRepeatTimer, kRepeatIntervalMs, nullptr);
    }
}

void ComboList::OnRepeat() {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd_, &p);
    if (scrollingRows_) {
        // One row per tick towards the pointer, the edge row highlighted.
        Layout l = Measure();
        if (p.y < l.rows.top) {
            ScrollTo(top_ - 1);
            SetHotIndex(top_);
        } else if (p.y >= l.rows.bottom) {
            ScrollTo(top_ + 1);
            SetHotIndex(top_ + VisibleRows() - 1);
        } else {
            StopHolding();
        }
        return;
    }
    if (held_ == Part::None || held_ == Part::Thumb) {
        StopHolding();
        return;
    }
    SetTimer(hwnd_, kRepeatTimer, kRepeatIntervalMs, nullptr);
    // A held part repeats only while the pointer is on it; a held page stops
    // once the thumb has come under the pointer.
    if (ScrollBarPartAt(p) == held_) Step(held_);
}

void ComboList::StopHolding() {
    if (held_ != Part::None && held_ != Part::Thumb) Invalidate();  // the arrow or page comes up
    held_ = Part::None;
    scrollingRows_ = false;
    if (IsWindow(hwnd_)) KillTimer(hwnd_, kRepeatTimer);
}

void ComboList::OnButtonUp(POINT p) {
    if (held_ != Part::None) {
        StopHolding();
        return;
    }
    StopHolding();
    bool choosing = pressedInRows_ || buttonHeld_;
    bool wasHeld = buttonHeld_;
    pressedInRows_ = buttonHeld_ = false;
    int row = RowAt(p);
    if (choosing && row >= 0) {
        if (callbacks_.Chosen) callbacks_.Chosen(row);
    } else if (wasHeld) {
        if (callbacks_.Released) callbacks_.Released();
    }
}

}  // namespace plat
