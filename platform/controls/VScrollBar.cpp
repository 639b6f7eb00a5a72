#include "platform/controls/VScrollBar.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;

}  // namespace

VScrollBar::VScrollBar(Container* parent, std::string name)
    : WindowedControl(parent, "VScrollBar", std::move(name), 0) {}

VScrollBar::~VScrollBar() { *alive_ = false; }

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

VScrollBar::Layout VScrollBar::Measure() const {
    RECT client;
    GetClientRect(hWnd(), &client);
    int width = client.Width(), height = client.Height();
    // Square arrows at both ends, shrinking when the bar is too short; a
    // square thumb of the bar's width when the track has room for it.
    int arrow = std::min(width, height / 2);
    Layout l;
    l.up = {0, 0, width, arrow};
    l.down = {0, height - arrow, width, height};
    l.track = {0, arrow, width, height - arrow};
    int span = l.track.Height() - width;
    if (span < 0 || width <= 0) return l;
    int offset = 0;
    if (pressed_ == Part::Thumb) {
        offset = std::clamp(dragTop_ - static_cast<int>(l.track.top), 0, span);
    } else if (max_ != min_) {
        offset = static_cast<int>(std::nearbyint(static_cast<double>(value_ - min_) * span / (max_ - min_)));
    }
    l.thumb = {0, l.track.top + offset, width, l.track.top + offset + width};
    return l;
}

VScrollBar::Part VScrollBar::PartAt(POINT p) const {
    Layout l = Measure();
    if (PtInRect(&l.up, p)) return Part::UpArrow;
    if (PtInRect(&l.down, p)) return Part::DownArrow;
    if (!PtInRect(&l.track, p)) return Part::None;
    if (PtInRect(&l.thumb, p)) return Part::Thumb;
    // Without a thumb the track's halves page.
    int split = IsRectEmpty(&l.thumb) ? (l.track.top + l.track.bottom) / 2 : l.thumb.top;
    return p.y < split ? Part::PageUp : Part::PageDown;
}

int VScrollBar::ValueAtThumbTop(int top) const {
    Layout l = Measure();
    int span = l.track.Height() - l.thumb.Height();
    if (IsRectEmpty(&l.thumb) || span <= 0) return value_;
    int offset = std::clamp(top - static_cast<int>(l.track.top), 0, span);
    return min_ + static_cast<int>(std::nearbyint(static_cast<double>(offset) * (max_ - min_) / span));
}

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
        Layout l = Measure();
        dragTop_ = l.thumb.top;
        dragOffset_ = p.y - l.thumb.top;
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
    Layout l = Measure();
    bool enabled = IsWindowEnabled(hWnd());
    UINT inactive = enabled ? 0 : DFCS_INACTIVE;
    auto held = [&](Part part) { return pressed_ == part && pressedInside_; };

    // 1. The arrows, pushed flat while held with the pointer on them.
    UINT pushed = DFCS_PUSHED | DFCS_FLAT;
    DrawFrameControl(dc, &l.up, DFC_SCROLL, DFCS_SCROLLUP | inactive | (held(Part::UpArrow) ? pushed : 0));
    DrawFrameControl(dc, &l.down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive | (held(Part::DownArrow) ? pushed : 0));

    // 2. The track, and the page being held in the dark shadow colour.
    PaintTrack(dc, l.track, ps.rcPaint);
    bool noThumb = IsRectEmpty(&l.thumb);
    int splitTop = noThumb ? (l.track.top + l.track.bottom) / 2 : l.thumb.top;
    int splitBottom = noThumb ? splitTop : l.thumb.bottom;
    if (held(Part::PageUp)) {
        RECT page{l.track.left, l.track.top, l.track.right, splitTop};
        FillRect(dc, &page, GetSysColorBrush(COLOR_3DDKSHADOW));
    } else if (held(Part::PageDown)) {
        RECT page{l.track.left, splitBottom, l.track.right, l.track.bottom};
        FillRect(dc, &page, GetSysColorBrush(COLOR_3DDKSHADOW));
    }

    // 3. The thumb, a raised button; a disabled bar has none.
    if (enabled && !noThumb) DrawEdge(dc, &l.thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EndPaint(hWnd(), &ps);
}

// The classic track: a checkerboard of button face and highlight. It is
// drawn off-screen in one piece and copied at once: pixel by pixel on the
// window it cost more than the rest of the main window's first paint.
void VScrollBar::PaintTrack(HDC dc, const RECT& track, const RECT& damage) {
    RECT area;
    if (!IntersectRect(&area, &track, &damage)) return;
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP checkers = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!checkers) return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y) {
        auto* pixel = static_cast<uint8_t*>(bits) + static_cast<ptrdiff_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x, pixel += 3) {
            // Light where the window coordinates add up to an even number.
            COLORREF c = ((area.left + x + area.top + y) & 1) ? face : light;
            pixel[0] = GetBValue(c);
            pixel[1] = GetGValue(c);
            pixel[2] = GetRValue(c);
        }
    }
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP old = SelectObject(memory, checkers);
    BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(checkers);
}

}  // namespace plat
