#include "platform/controls/VScrollBar.h"

#include <algorithm>

namespace plat {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;

}  // namespace

VScrollBar::VScrollBar(Container* parent, std::string name)
    : WindowedControl(parent, "VScrollBar", std::move(name), 0) {}

void VScrollBar::SetMin(int min) {
    min_ = min;
    Repaint();
    if (Apply(value_) && Change) Change();
}

void VScrollBar::SetMax(int max) {
    max_ = max;
    Repaint();
    if (Apply(value_) && Change) Change();
}

void VScrollBar::SetValue(int value) {
    if (Apply(value) && Change) Change();
}

// Clamps and stores a new value; whether it changed.
bool VScrollBar::Apply(int value) {
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (value == value_) return false;
    value_ = value;
    Repaint();
    return true;
}

void VScrollBar::Repaint() { InvalidateRect(hWnd(), nullptr, FALSE); }

ScrollBarLook VScrollBar::Measure() const {
    RECT client;
    GetClientRect(hWnd(), &client);
    ScrollBarLook look(client, min_, max_, value_);
    if (pressed_ == Part::Thumb) look.MoveThumbTo(dragTop_);
    return look;
}

VScrollBar::Part VScrollBar::PartAt(POINT p) const { return Measure().PartAt(p); }

int VScrollBar::ValueAtThumbTop(int top) const { return Measure().ValueAtThumbTop(top); }

LRESULT VScrollBar::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT covers the whole client area
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:  // quick clicks on an arrow still step
            OnButtonDown(p);
            return 0;
        case WM_MOUSEMOVE:
            if (pressed_ == Part::Thumb) {
                OnDrag(p);
            } else if (pressed_ != Part::None) {
                bool inside = PartAt(p) == pressed_;
                if (inside != pressedInside_) Repaint();
                pressedInside_ = inside;
            }
            return 0;
        case WM_LBUTTONUP: EndGesture(); return 0;
        case WM_CAPTURECHANGED: EndGesture(); return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer) {
                OnRepeat();
                return 0;
            }
            break;
        default: break;
    }
    return WindowedControl::HandleMessage(msg, wParam, lParam);
}

void VScrollBar::EnabledChanged() {
    WindowedControl::EnabledChanged();
    Repaint();
}

void VScrollBar::OnButtonDown(POINT p) {
    Part part = PartAt(p);
    if (part == Part::None) return;
    // 1. The thumb follows the pointer from where it was taken.
    if (part == Part::Thumb) {
        const RECT thumb = Measure().Thumb();
        dragTop_ = thumb.top;
        dragOffset_ = p.y - thumb.top;
        dragStartValue_ = value_;
        pressed_ = Part::Thumb;
        SetCapture(hWnd());
        return;
    }
    // 2. Arrows and the track act at once, then again while held.
    pressed_ = part;
    pressedInside_ = true;
    SetCapture(hWnd());
    SetTimer(hWnd(), kRepeatTimer, kRepeatDelayMs, nullptr);
    Repaint();
    Step(part);
}

void VScrollBar::OnRepeat() {
    if (pressed_ == Part::None || pressed_ == Part::Thumb) {
        KillTimer(hWnd(), kRepeatTimer);
        return;
    }
    SetTimer(hWnd(), kRepeatTimer, kRepeatIntervalMs, nullptr);
    // A held part repeats only while the pointer is on it; a held page stops
    // once the thumb has come under the pointer.
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hWnd(), &p);
    if (PartAt(p) == pressed_) Step(pressed_);
}

void VScrollBar::OnDrag(POINT p) {
    dragTop_ = p.y - dragOffset_;
    Repaint();
    if (Apply(ValueAtThumbTop(dragTop_)) && Scroll) Scroll();
}

void VScrollBar::EndGesture() {
    // Releasing the capture below comes back here through WM_CAPTURECHANGED.
    Part was = pressed_;
    if (was == Part::None) return;
    pressed_ = Part::None;
    KillTimer(hWnd(), kRepeatTimer);
    if (GetCapture() == hWnd()) ReleaseCapture();
    Repaint();
    if (was == Part::Thumb && value_ != dragStartValue_ && Change) Change();
}

void VScrollBar::Step(Part part) {
    // "Down" always heads for Max, whichever way the range runs.
    int toMax = max_ >= min_ ? 1 : -1;
    int delta = 0;
    switch (part) {
        case Part::UpArrow: delta = -toMax * smallChange_; break;
        case Part::DownArrow: delta = toMax * smallChange_; break;
        case Part::PageUp: delta = -toMax * largeChange_; break;
        case Part::PageDown: delta = toMax * largeChange_; break;
        default: return;
    }
    long long target = static_cast<long long>(value_) + delta;
    target = std::clamp<long long>(target, std::min(min_, max_), std::max(min_, max_));
    if (Apply(static_cast<int>(target)) && Change) Change();
}

void VScrollBar::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd(), &ps);
    // A held arrow or page shows pushed only while the pointer is on it.
    Measure().Paint(dc, ps.rcPaint, IsWindowEnabled(hWnd()), pressedInside_ ? pressed_ : Part::None);
    EndPaint(hWnd(), &ps);
}

}  // namespace plat
