#include "platform/forms/Container.h"

#include <algorithm>

#include "platform/forms/App.h"
#include "platform/forms/UserControl.h"
#include "platform/forms/WindowlessControl.h"

namespace plat {

Container::~Container() {
    pressed_ = nullptr;
    windowless_.clear();
    // Children go newest first, before this window.
    while (!children_.empty()) children_.pop_back();
}

const PropertyBag* Container::StoredProperties(const std::string& controlName) const {
    auto it = storedProperties_.find(controlName);
    return it == storedProperties_.end() ? nullptr : &it->second;
}

void Container::StoreProperties(const std::string& controlName, PropertyBag bag) {
    storedProperties_[controlName] = std::move(bag);
}

void Container::ChildAdded(Control& child) {
    if (auto* user = dynamic_cast<UserControl*>(&child)) user->RestoreProperties();
    if (auto* windowless = dynamic_cast<WindowlessControl*>(&child)) {
        windowless_.push_back(windowless);
        InvalidateChild(windowless->PixelRect());
    }
}

void Container::InvalidateChild(const RECT& pixelRect) {
    if (!IsRectEmpty(&pixelRect)) InvalidateRect(hWnd(), &pixelRect, TRUE);
}

void Container::ReorderWindowless(WindowlessControl& child, int position) {
    auto it = std::find(windowless_.begin(), windowless_.end(), &child);
    if (it == windowless_.end()) return;
    windowless_.erase(it);
    if (position == 0)
        windowless_.push_back(&child);
    else
        windowless_.insert(windowless_.begin(), &child);
    InvalidateChild(child.PixelRect());
}

WindowlessControl* Container::WindowlessAt(POINT clientPoint) const {
    // The topmost layer first, and within a layer the front-most control. A
    // control that listens to the mouse wins over one above it that does not
    // (a transparent label spread over a button-like picture).
    WindowlessControl* topmost = nullptr;
    for (int layer = 2; layer >= 0; --layer) {
        for (auto it = windowless_.rbegin(); it != windowless_.rend(); ++it) {
            WindowlessControl* w = *it;
            if (static_cast<int>(w->PaintLayer()) != layer || !w->Visible() || !w->HitTest(clientPoint)) continue;
            if (w->Click || w->MouseDown || w->MouseUp) return w;
            if (!topmost) topmost = w;
        }
    }
    return topmost;
}

Control* Container::ControlAt(POINT clientPoint) {
    WindowlessControl* w = WindowlessAt(clientPoint);
    return (w && w->Enabled()) ? static_cast<Control*>(w) : this;
}

void Container::PaintBackground(HDC dc, const RECT& client) {
    COLORREF color = 0;
    OleTranslateColor(BackColor(), nullptr, &color);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
}

void Container::PaintWindowless(HDC dc) {
    for (int layer = 0; layer <= 2; ++layer) {
        for (WindowlessControl* w : windowless_) {
            if (static_cast<int>(w->PaintLayer()) != layer || !w->Visible()) continue;
            int saved = SaveDC(dc);
            w->Paint(dc);
            RestoreDC(dc, saved);
        }
    }
}

void Container::AppearanceChanged() { InvalidateRect(hWnd(), nullptr, TRUE); }

LRESULT Container::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
        case WM_ERASEBKGND: return 1;  // painted with everything else
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hWnd(), &ps);
            RECT client;
            GetClientRect(hWnd(), &client);
            PaintBackground(dc, client);
            if (Paint) Paint(dc);
            PaintWindowless(dc);
            EndPaint(hWnd(), &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (WindowlessControl* w = WindowlessAt(point); w && w->Enabled()) {
                if (CurrentPointerObserver().pressed) CurrentPointerObserver().pressed();
                pressed_ = w;
                RaiseMouse(w->MouseDown, 1, MAKELPARAM(point.x - w->PixelRect().left, point.y - w->PixelRect().top));
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (WindowlessControl* w = pressed_) {
                pressed_ = nullptr;
                RaiseMouse(w->MouseUp, 1, MAKELPARAM(point.x - w->PixelRect().left, point.y - w->PixelRect().top));
                // A click is a press and a release on the same control.
                if (WindowlessAt(point) == w && w->Click) w->Click();
                return 0;
            }
            break;
        case WM_SETCURSOR:
            // The screen's pointer, when set, wins over every control's.
            if (LOWORD(lParam) == HTCLIENT && Screen::MousePointer() == vbDefault) {
                POINT cursor;
                GetCursorPos(&cursor);
                ScreenToClient(hWnd(), &cursor);
                if (WindowlessControl* w = WindowlessAt(cursor); w && ApplyMousePointer(*w)) return TRUE;
            }
            break;
        default: break;
    }
    return WindowedControl::HandleMessage(msg, wParam, lParam);
}

}  // namespace plat
