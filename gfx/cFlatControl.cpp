// Flat frames, flat drop-down buttons and hot tracking for one control.
#include "gfx/cFlatControl.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/App.h"
#include "platform/forms/Container.h"
#include "platform/forms/Control.h"
#include "platform/gdi/ScopedSelect.h"
#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"
#include "winsys/MSubclass.h"

using namespace plat;

namespace {

// Colours are system colour references until they are drawn.

// Draw modes.
constexpr int kModeNormal = 1;
constexpr int kModeHot = 2;
constexpr int kModeDropped = 4;

constexpr UINT kGetDroppedState = 0x157;  // CB_GETDROPPEDSTATE
constexpr WORD kCloseUp = 8;              // CBN_CLOSEUP
constexpr LONG_PTR kDropDownStyle = 0x2;  // drop-down and drop-down-list combo styles
constexpr LONG_PTR kExRight = 0x1000;
constexpr LONG_PTR kExLeftScrollBar = 0x4000;
constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverInterval = 10;

constexpr int32_t kErrBadControl = 1049;

COLORREF TranslateColour(COLORREF colour) {
    COLORREF rgb = 0;
    return OleTranslateColor(colour, nullptr, &rgb) == 0 ? rgb : CLR_INVALID;
}

// Each channel is a * alpha + b * (255 - alpha), over 255, rounded half to
// even.
COLORREF BlendColour(COLORREF a, COLORREF b, int alpha) {
    const COLORREF ca = TranslateColour(a), cb = TranslateColour(b);
    auto mix = [alpha](BYTE x, BYTE y) {
        double v = x * alpha / 255.0 + y * (255 - alpha) / 255.0;
        return static_cast<BYTE>(std::clamp(std::nearbyint(v), 0.0, 255.0));
    };
    return RGB(mix(GetRValue(ca), GetRValue(cb)), mix(GetGValue(ca), GetGValue(cb)),
               mix(GetBValue(ca), GetBValue(cb)));
}

COLORREF HotColour() {
    return BlendColour(kSysHighlight, kSysWindow, 70);
}
COLORREF PressedColour() {
    return BlendColour(kSysHighlight, HotColour(), 70);
}

bool IsRightToLeft(HWND hwnd) {
    return (GetWindowLong(hwnd, GWL_EXSTYLE) & (kExRight | kExLeftScrollBar)) != 0;
}

// There are no visual styles on this platform, so there is nothing to switch
// off under the flat frames.
void SuppressTheme(HWND) {}

// Draws with a one-pixel pen of its own, which is deselected and deleted
// before returning.
template <class Draw>
void WithPen(HDC dc, COLORREF colour, Draw draw) {
    HPEN pen = CreatePen(PS_SOLID, 1, TranslateColour(colour));
    {
        ScopedSelect selected(dc, pen);
        draw();
    }
    DeleteObject(pen);
}

void LineWith(HDC dc, COLORREF colour, int x, int y) {
    WithPen(dc, colour, [&] { LineTo(dc, x, y); });
}

// Left and top edges in topLeft, right and bottom edges in bottomRight. A
// rectangle of no width is a vertical line at its left edge.
void Draw3DRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    WithPen(dc, topLeft, [&] {
        MoveToEx(dc, r.left, r.bottom - 1, nullptr);
        LineTo(dc, r.left, r.top);
        LineTo(dc, r.right - 1, r.top);
    });
    if (r.left != r.right) {
        LineWith(dc, bottomRight, r.right - 1, r.bottom - 1);
        LineWith(dc, bottomRight, r.left, r.bottom - 1);
    }
}

void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF colour) {
    Draw3DRect(dc, RECT{x, top, x, bottom}, colour, colour);
}

// A downward triangle five, three and one pixels wide, its top row one
// pixel above the middle of b.
void DrawDropDownArrow(HDC dc, const RECT& b, COLORREF colour) {
    const int x = b.left + (b.right - b.left) / 2;
    const int y = b.top + (b.bottom - b.top) / 2;
    WithPen(dc, colour, [&] {
        MoveToEx(dc, x - 2, y - 1, nullptr);
        LineTo(dc, x + 3, y - 1);
        MoveToEx(dc, x - 1, y, nullptr);
        LineTo(dc, x + 2, y);
        MoveToEx(dc, x, y - 1, nullptr);
        LineTo(dc, x, y + 2);
    });
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(TranslateColour(colour));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// The button's share of rc: the left part up to x = width in a right-to-left
// window, else the right part of that width.
void PlaceButton(RECT& b, bool rightToLeft, int width) {
    if (rightToLeft)
        b.right = width;
    else
        b.left = b.right - width;
}

// Moves a control so that it loses `pixels` on every side; a control
// smaller than that ends with no size rather than a negative one.
void Shrink(Control& control, int pixels) {
    const int tx = pixels * Screen::TwipsPerPixelX(), ty = pixels * Screen::TwipsPerPixelY();
    control.Move(control.Left() + tx, control.Top() + ty, std::max(0, control.Width() - 2 * tx),
                 std::max(0, control.Height() - 2 * ty));
}

}  // namespace

cFlatControl::~cFlatControl() {
    UnhookWindow();
}

void cFlatControl::Attach(Control& control) {
    UnhookWindow();
    const HWND hwnd = control.hWnd();
    if (!hwnd)
        RaiseError(kErrBadControl, "cFlatControl",
                   "Incorrect control type passed to 'Attach' parameter - must be a control with "
                   "a hWnd property.");

    m_bCombo = false;
    m_bTextBox = false;
    HWND draw = hwnd;
    const std::string& type = control.TypeName();
    if (type == "ImageCombo") {
        m_hWndParent = hwnd;
        draw = FindWindowEx(hwnd, nullptr, "ComboBox", "");
        m_bCombo = true;
    } else if (type == "ComboBox") {
        m_hWndParent = GetParent(hwnd);
        m_bCombo = true;
    } else if (type == "OwnerDrawComboList") {
        m_hWndParent = hwnd;
        m_bCombo = true;
    } else if (type == "TextBox") {
        m_bTextBox = true;
        // Room for the frames drawn around it.
        Shrink(control, 2);
    } else if ((GetWindowLong(hwnd, GWL_STYLE) & kDropDownStyle) == 0) {
        Shrink(control, 2);
    } else {
        m_hWndParent = control.Parent() ? control.Parent()->hWnd() : HWND();
        m_bCombo = true;
    }
    HookWindow(draw);
}

bool cFlatControl::DroppedDown() const {
    return m_bCombo && m_hWnd && SendMessage(m_hWnd, kGetDroppedState, 0, 0) != 0;
}

void cFlatControl::Route(HWND hwnd, UINT iMsg) {
    MSubclass::AttachMessage(*this, hwnd, iMsg);
    m_routes.emplace_back(hwnd, iMsg);
}

void cFlatControl::HookWindow(HWND hwnd) {
    m_hWnd = hwnd;
    if (!m_hWnd) return;
    if (GetWindowLong(m_hWnd, GWL_STYLE) & kDropDownStyle) m_hWndEdit = GetWindow(m_hWnd, GW_CHILD);

    // A route that cannot be installed undoes the others, so a failed attach
    // leaves no half-hooked control behind.
    try {
        for (UINT msg :
             {WM_PAINT, WM_MOUSEACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_MOUSEMOVE, WM_TIMER})
            Route(m_hWnd, msg);
        if (m_hWndEdit)
            for (UINT msg : {WM_MOUSEACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_MOUSEMOVE})
                Route(m_hWndEdit, msg);
        // A combo without a parent has nobody to tell it closed its list.
        if (m_bCombo && m_hWndParent) Route(m_hWndParent, WM_COMMAND);
    } catch (...) {
        m_bSubclass = true;
        UnhookWindow();
        throw;
    }
    if (m_bCombo) {
        SuppressTheme(m_hWnd);
        if (m_hWndEdit)
            RedrawWindow(m_hWndEdit, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE);
    }
    m_bSubclass = true;
}

void cFlatControl::UnhookWindow() {
    if (m_bSubclass) {
        // The hover timer belongs to this object, not to the control.
        StopHoverTracking(false);
        for (const auto& [hwnd, msg] : m_routes) MSubclass::DetachMessage(*this, hwnd, msg);
        m_routes.clear();
    }
    m_hWnd = nullptr;
    m_hWndEdit = nullptr;
    m_hWndParent = nullptr;
    m_bSubclass = false;
}

MessageResponse cFlatControl::MsgResponse() {
    return MSubclass::CurrentMessage() == WM_PAINT ? ResponseDefaultBefore : ResponseDefaultAfter;
}

bool cFlatControl::HasFocus() const {
    // Compared only with windows that exist: with no edit child and no focus
    // anywhere, both handles are 0 and must not match.
    const HWND focus = GetFocus();
    return focus && (focus == m_hWnd || focus == m_hWndEdit);
}

LRESULT cFlatControl::WindowProc(HWND, UINT iMsg, WPARAM wParam, LPARAM lParam) {
    switch (iMsg) {
        case WM_SETFOCUS:
            DrawState(true, false);
            StopHoverTracking(false);
            break;
        case WM_KILLFOCUS:
            DrawState(false, false);
            break;
        case WM_PAINT: {
            // The control has just painted over the frames; draw them again.
            // A pointer still over the control keeps its hot look.
            const bool dropped = DroppedDown();
            const bool engaged = HasFocus() || dropped;
            DrawState(engaged || m_bMouseOver, dropped);
            if (engaged) StopHoverTracking(false);
            break;
        }
        case WM_COMMAND:
            if (HwndFromParam(lParam) != m_hWnd) break;
            if (HIWORD(wParam) == kCloseUp) DrawState(HasFocus(), false);
            StopHoverTracking(false);
            break;
        case WM_MOUSEMOVE:
            if (!m_bMouseOver && !HasFocus() && !DroppedDown()) {
                DrawState(true, false);
                m_bMouseOver = true;
                SetTimer(m_hWnd, kHoverTimer, kHoverInterval, nullptr);
            }
            break;
        case WM_TIMER:
            // Only the hover timer: the control may run timers of its own.
            if (wParam != kHoverTimer || !m_bMouseOver) break;
            StopHoverTracking(true);
            if (!m_bMouseOver) DrawState(false, false);
            break;
        default:  // WM_MOUSEACTIVATE needs nothing
            break;
    }
    return 0;
}

void cFlatControl::StopHoverTracking(bool checkMouse) {
    if (checkMouse) {
        POINT pt;
        RECT r;
        GetCursorPos(&pt);
        GetWindowRect(m_hWnd, &r);
        if (PtInRect(&r, pt)) return;
    }
    if (m_bMouseOver) KillTimer(m_hWnd, kHoverTimer);
    m_bMouseOver = false;
}

void cFlatControl::DrawState(bool active, bool dropped) {
    if (!active) {
        const COLORREF c = m_lFlatStyle ? kSysWindow : kSysButtonFace;
        DrawFrame(kModeNormal, c, c);
    } else if (m_lFlatStyle) {
        DrawFrame(dropped ? kModeDropped : kModeHot, kSysHighlight, kSysHighlight);
    } else {
        DrawFrame(dropped ? kModeDropped : kModeHot, kSysButtonShadow, kSysButtonHighlight);
    }
}

void cFlatControl::DrawFrame(int mode, COLORREF topLeft, COLORREF bottomRight) {
    if (!m_hWnd) return;
    if (m_bCombo)
        DrawCombo(mode, topLeft, bottomRight);
    else
        DrawAroundControl(mode, topLeft, bottomRight);
}

void cFlatControl::DrawCombo(int mode, COLORREF topLeft, COLORREF bottomRight) {
    const bool flat = m_lFlatStyle != 0;
    const bool enabled = IsWindowEnabled(m_hWnd);
    const bool rtl = IsRightToLeft(m_hWnd);
    const int w = GetSystemMetrics(SM_CXHTHUMB);
    HDC dc = GetDC(m_hWnd);
    RECT rc;
    GetClientRect(m_hWnd, &rc);

    // 1. Two frames over the control's sunken border.
    if (enabled) {
        Draw3DRect(dc, rc, topLeft, bottomRight);
        InflateRect(&rc, -1, -1);
        if (flat)
            Draw3DRect(dc, rc, kSysWindow, kSysWindow);
        else
            Draw3DRect(dc, rc, kSysButtonFace, kSysButtonFace);
    } else {
        if (flat)
            Draw3DRect(dc, rc, kSysButtonShadow, kSysButtonShadow);
        else
            Draw3DRect(dc, rc, kSysButtonFace, kSysButtonFace);
        InflateRect(&rc, -1, -1);
        if (flat)
            Draw3DRect(dc, rc, kSysButtonFace, kSysButtonFace);
        else
            Draw3DRect(dc, rc, kSysButtonHighlight, kSysButtonHighlight);
    }

    if (flat) {
        // 2. A flat button of its own: a tinted face, a separator towards
        // the text and the arrow.
        RECT b = rc;
        if (!enabled) InflateRect(&b, -1, -1);
        PlaceButton(b, rtl, w);
        if (enabled) {
            COLORREF face = kSysButtonFace;
            if (mode == kModeHot) face = HotColour();
            if (mode == kModeDropped) face = PressedColour();
            Fill(dc, b, face);
            const int x = rtl ? b.right : b.left;
            const int towardsText = rtl ? 1 : -1;
            VerticalLine(dc, x, b.top, b.bottom, mode == kModeNormal ? kSysWindow : kSysHighlight);
            VerticalLine(dc, x + towardsText, b.top, b.bottom, kSysWindow);
            DrawDropDownArrow(dc, b, kSysWindowText);
        } else {
            Fill(dc, b, kSysButtonFace);
            DrawDropDownArrow(dc, b, kSysButtonShadow);
        }
    } else {
        // 3. The control's own button stays; only its edges are redrawn.
        RECT b = rc;
        InflateRect(&b, -1, -1);
        PlaceButton(b, rtl, w);
        Draw3DRect(dc, b, kSysButtonFace, kSysButtonFace);
        InflateRect(&b, -1, -1);
        Draw3DRect(dc, b, kSysButtonFace, kSysButtonFace);
        if (enabled) {
            if (mode == kModeNormal) {
                b.top -= 1;
                b.bottom += 1;
                Draw3DRect(dc, b, kSysButtonHighlight, kSysButtonHighlight);
                VerticalLine(dc, b.left - 1, b.top, b.bottom, kSysWindow);
            } else if (mode == kModeHot) {
                b.top -= 1;
                b.bottom += 1;
                b.right += 1;
                Draw3DRect(dc, b, kSysButtonHighlight, kSysButtonShadow);
            } else if (mode == kModeDropped) {
                b.left -= 1;
                b.top -= 2;
                OffsetRect(&b, 1, 1);
                Draw3DRect(dc, b, kSysButtonShadow, kSysButtonHighlight);
            }
        }
    }
    ReleaseDC(m_hWnd, dc);
}

void cFlatControl::DrawAroundControl(int, COLORREF topLeft, COLORREF bottomRight) {
    const bool flat = m_lFlatStyle != 0;
    const bool enabled = IsWindowEnabled(m_hWnd);
    const HWND parent = GetParent(m_hWnd);
    RECT r;
    GetWindowRect(m_hWnd, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    InflateRect(&r, 2, 2);
    HDC dc = GetDC(parent);

    // 1. The outer frame carries the state.
    if (topLeft == kSysHighlight || !flat)
        Draw3DRect(dc, r, topLeft, bottomRight);
    else if (m_bTextBox)
        Draw3DRect(dc, r, kSysWindow, kSysWindow);
    else
        Draw3DRect(dc, r, kSysButtonFace, kSysButtonFace);

    // 2. The inner frame joins it to the control.
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    if (enabled) {
        const COLORREF c = flat && m_bTextBox ? kSysWindow : kSysButtonFace;
        Draw3DRect(dc, inner, c, c);
    } else {
        const COLORREF c = flat ? kSysButtonFace : kSysButtonHighlight;
        Draw3DRect(dc, inner, c, c);
    }

    // 3. A disabled flat control gets a shadowed outline.
    if (!enabled && m_lFlatStyle > 0) Draw3DRect(dc, r, kSysButtonShadow, kSysButtonShadow);
    ReleaseDC(parent, dc);
}
