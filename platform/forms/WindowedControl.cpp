#include "platform/forms/WindowedControl.h"

#include <vector>

#include "platform/forms/App.h"
#include "platform/forms/Container.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/StdPicture.h"

namespace plat {

namespace {

constexpr const char* kClassName = "ZeltoControl";

void RegisterControlClass() {
    static bool registered = false;
    WNDCLASS existing;
    if (registered && GetClassInfo(kClassName, &existing)) return;
    WNDCLASS wc;
    wc.lpszClassName = kClassName;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_NCCREATE) {
            // The object is known from the very first message.
            auto* cs = reinterpret_cast<CREATESTRUCT*>(l);
            SetWindowLong(h, GWL_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        if (auto* control = WindowedControl::FromWindow(h)) return control->Dispatch(h, m, w, l);
        return DefWindowProc(h, m, w, l);
    };
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    registered = RegisterClass(wc) != FALSE || GetClassInfo(kClassName, &existing);
}

int ShiftState() {
    int shift = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000) shift |= 1;
    if (GetKeyState(VK_CONTROL) & 0x8000) shift |= 2;
    if (GetKeyState(VK_MENU) & 0x8000) shift |= 4;
    return shift;
}

int ButtonOf(UINT msg) {
    switch (msg) {
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return 1;
        case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return 2;
        case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return 4;
        default: return 0;
    }
}

int ButtonsHeld(WPARAM keys) {
    return ((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) | ((keys & MK_MBUTTON) ? 4 : 0);
}

struct PointerEntry {
    int pointer;
    int cursor;
};
constexpr PointerEntry kPointers[] = {
    {vbArrow, IDC_ARROW}, {vbCrosshair, IDC_CROSS}, {vbIbeam, IDC_IBEAM}, {vbHourglass, IDC_WAIT},
    {vbNoDrop, IDC_NO},   {vbSizeAll, IDC_SIZEALL},
};

// Every windowed control under `container` that can take the focus from
// the Tab key, in creation order.
void CollectTabStops(const Container& container, std::vector<WindowedControl*>& out) {
    for (const auto& child : container.Controls()) {
        auto* windowed = dynamic_cast<WindowedControl*>(child.get());
        if (!windowed || !IsWindowVisible(windowed->hWnd()) || !IsWindowEnabled(windowed->hWnd())) continue;
        if (windowed->TabStop()) out.push_back(windowed);
        if (auto* inner = dynamic_cast<Container*>(windowed)) CollectTabStops(*inner, out);
    }
}

}  // namespace

// Pictures carry no hot spot; the pointer's tip is its topmost opaque pixel
// (leftmost in that row), which is right for arrows and pointing hands.
static HCURSOR CursorFromPicture(const StdPicture& icon) {
    POINT hot{0, 0};
    if (auto* bitmap = detail::FindBitmap(icon.Handle())) {
        detail::Surface pixels = bitmap->View();
        bool found = false;
        for (int y = 0; y < pixels.height && !found; ++y)
            for (int x = 0; x < pixels.width && !found; ++x)
                if (static_cast<int32_t>(pixels.Get(x, y)) != icon.TransparentColor()) {
                    hot = {x, y};
                    found = true;
                }
    }
    return CreateCursorFromBitmap(icon.Handle().value, hot.x, hot.y, icon.TransparentColor());
}

bool ApplyMousePointer(const Control& control) {
    if (control.MousePointer() == vbCustom && control.MouseIcon()) {
        SetCursor(CursorFromPicture(*control.MouseIcon()));
        return true;
    }
    return ApplyMousePointer(control.MousePointer());
}

bool ApplyMousePointer(int pointer) {
    if (pointer == vbCustom) {
        const auto& icon = Screen::MouseIcon();
        if (!icon) return false;
        SetCursor(CursorFromPicture(*icon));
        return true;
    }
    for (const auto& p : kPointers) {
        if (p.pointer == pointer) {
            SetCursor(LoadCursor(nullptr, p.cursor));
            return true;
        }
    }
    return false;
}

WindowedControl::WindowedControl(Container* parent, std::string typeName, std::string name, DWORD style,
                                 DWORD exStyle)
    : Control(parent, std::move(typeName), std::move(name)) {
    RegisterControlClass();
    DWORD fullStyle = (style & ~WS_VISIBLE) | (parent ? (WS_CHILD | WS_CLIPSIBLINGS) : 0);
    hwnd_ = CreateWindowEx(exStyle, kClassName, Name(), fullStyle, 0, 0, 0, 0, parent ? parent->hWnd() : HWND(),
                           nullptr, nullptr, this);
    if (parent && hwnd_) ShowWindow(hwnd_, SW_SHOWNA);
}

WindowedControl::~WindowedControl() {
    if (IsWindow(hwnd_)) {
        // From here on the window no longer reaches this half-destroyed object.
        SetWindowLong(hwnd_, GWL_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

WindowedControl* WindowedControl::FromWindow(HWND hwnd) {
    WNDCLASS wc;
    if (GetClassName(hwnd) != kClassName || !GetClassInfo(kClassName, &wc)) return nullptr;
    return reinterpret_cast<WindowedControl*>(GetWindowLong(hwnd, GWL_USERDATA));
}

void WindowedControl::SetFocus() { plat::SetFocus(hwnd_); }

bool WindowedControl::HasFocus() const { return GetFocus() == hwnd_; }

LRESULT WindowedControl::Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The creation messages arrive before CreateWindowEx has returned.
    if (!hwnd_) hwnd_ = hwnd;
    return HandleMessage(msg, wParam, lParam);
}

LRESULT WindowedControl::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SETFOCUS:
            if (GotFocus) GotFocus();
            return 0;
        case WM_KILLFOCUS:
            if (LostFocus) LostFocus();
            return 0;
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_TAB)) {
                MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1);
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (CurrentPointerObserver().pressed) CurrentPointerObserver().pressed();
            RaiseMouse(MouseDown, ButtonOf(msg), lParam);
            if (msg == WM_LBUTTONDOWN) pressed_ = true;
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            RaiseMouse(MouseUp, ButtonOf(msg), lParam);
            bool wasPressed = pressed_ && msg == WM_LBUTTONUP;
            pressed_ = false;
            RECT client;
            GetClientRect(hwnd_, &client);
            if (wasPressed && PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) && Click) Click();
            return 0;
        }
        case WM_MOUSEMOVE: {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            Control* over = ControlAt(point);
            if (CurrentPointerObserver().moved) {
                POINT screen = point;
                ClientToScreen(hwnd_, &screen);
                CurrentPointerObserver().moved(over, screen);
            }
            // The move belongs to the control under the pointer, in its own
            // coordinates.
            RECT place = over == this ? RECT{} : over->PixelRect();
            RaiseMouse(over->MouseMove, ButtonsHeld(wParam), MAKELPARAM(point.x - place.left, point.y - place.top));
            return 0;
        }
        case WM_SETCURSOR:
            if (ApplyMousePointer(Screen::MousePointer())) return TRUE;
            if (LOWORD(lParam) == HTCLIENT && ApplyMousePointer(*this)) return TRUE;
            break;
        default: break;
    }
    return DefaultHandling(msg, wParam, lParam);
}

void WindowedControl::RaiseMouse(const std::function<void(int, int, float, float)>& event, int button,
                                 LPARAM lParam) {
    if (!event) return;
    event(button, ShiftState(), static_cast<float>(PixelsToTwips(GET_X_LPARAM(lParam))),
          static_cast<float>(PixelsToTwips(GET_Y_LPARAM(lParam))));
}

LRESULT WindowedControl::DefaultHandling(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd_, msg, wParam, lParam);
}

void WindowedControl::MoveFocus(int direction) {
    // The outermost container is the form.
    const Container* form = Parent();
    if (!form) form = dynamic_cast<const Container*>(this);
    while (form && form->Parent()) form = form->Parent();
    if (!form) return;
    std::vector<WindowedControl*> stops;
    CollectTabStops(*form, stops);
    if (stops.empty()) return;
    // Start from the control that has the focus (or this one).
    HWND focus = GetFocus();
    int at = -1;
    for (int i = 0; i < static_cast<int>(stops.size()); ++i)
        if (stops[i]->hWnd() == focus || IsChild(stops[i]->hWnd(), focus)) at = i;
    int count = static_cast<int>(stops.size());
    int next = at < 0 ? (direction > 0 ? 0 : count - 1) : ((at + direction) % count + count) % count;
    stops[next]->SetFocus();
}

void WindowedControl::GeometryChanged(const RECT& /*oldPixelRect*/) {
    RECT r = PixelRect();
    MoveWindow(hwnd_, r.left, r.top, r.Width(), r.Height(), TRUE);
}

void WindowedControl::VisibilityChanged() {
    ShowWindow(hwnd_, Visible() ? (Parent() ? SW_SHOWNA : SW_SHOW) : SW_HIDE);
}

void WindowedControl::EnabledChanged() { EnableWindow(hwnd_, Enabled() ? TRUE : FALSE); }

void WindowedControl::AppearanceChanged() { InvalidateRect(hwnd_, nullptr, TRUE); }

void WindowedControl::ZOrderChanged(int position) {
    SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace plat
