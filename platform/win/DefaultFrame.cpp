// The plain frame DefWindowProc gives a window: its layout and hit-testing,
// its painting (the menu bar's titles are the menu bar's), and the mouse
// loops of its caption (dragging the window, pressing a caption button).
#include "platform/win/DefaultFrame.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ScopedDCState.h"
#include "platform/win/MenuBar.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

namespace {

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The caption button being held down, drawn pushed while the pointer is on it.
struct PressedButton {
    HWND hwnd;
    LRESULT hit = HTNOWHERE;
} g_pressed;

// Runs a small modal loop for a mouse gesture on the frame. `handle` sees
// every message and answers whether the gesture goes on.
template <class Handler>
void TrackMouse(HWND hwnd, Handler handle) {
    SetCapture(hwnd);
    MSG msg;
    while (TakeModalMessage(&msg, MSGF_NEXTWINDOW)) {
        if (!handle(msg) || !IsWindow(hwnd) || GetCapture() != hwnd) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

void DispatchOther(const MSG& msg) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

}  // namespace

FrameLayout DefaultFrameLayout(HWND hwnd) {
    FrameLayout layout;
    auto* w = detail::WindowSystem::Get().Find(hwnd);
    if (!w) return layout;
    int width = w->windowRect.Width(), height = w->windowRect.Height();
    RECT client = detail::DefaultClientArea(*w, {0, 0, width, height});
    layout.client = client;
    layout.thick = (w->style & WS_THICKFRAME) != 0;
    if (layout.thick)
        layout.border = GetSystemMetrics(SM_CXFRAME);
    else if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME))
        layout.border = GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (w->style & WS_BORDER)
        layout.border = GetSystemMetrics(SM_CXBORDER);
    int b = layout.border;

    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
        // The caption's last pixel row is the line under it.
        int captionHeight = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION) - 1;
        layout.caption = {b, b, width - b, b + captionHeight};
        if (w->style & WS_SYSMENU) {
            // Buttons sit 2 px inside the caption, right to left: close, a
            // 2 px gap, maximise, minimise.
            int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
            int bh = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE) - 4;
            int top = b + 2, right = width - b - 2;
            layout.closeButton = {right - bw, top, right, top + bh};
            right -= bw + 2;
            if (!tool && (w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
                layout.maxButton = {right - bw, top, right, top + bh};
                layout.minButton = {right - 2 * bw, top, right - bw, top + bh};
            }
            if (!tool) layout.sysMenu = {b + 2, b + 1, b + 2 + captionHeight - 2, b + captionHeight - 1};
        }
    }
    if (!(w->style & WS_CHILD) && w->id != 0) {
        int top = layout.caption.bottom > 0 ? layout.caption.bottom + 1 : b;
        layout.menuBar = {b, top, width - b, top + GetSystemMetrics(SM_CYMENU) - 1};
    }
    return layout;
}

LRESULT DefaultFrameHitTest(HWND hwnd, POINT screenPoint) {
    RECT windowRect;
    if (!GetWindowRect(hwnd, &windowRect) || !Contains(windowRect, screenPoint)) return HTNOWHERE;
    if (IsIconic(hwnd)) return HTCAPTION;
    POINT p{screenPoint.x - windowRect.left, screenPoint.y - windowRect.top};
    FrameLayout f = DefaultFrameLayout(hwnd);
    if (Contains(f.client, p)) return HTCLIENT;

    int width = windowRect.Width(), height = windowRect.Height(), b = f.border;
    if (f.thick) {
        // Corners reach a caption button's width along each edge.
        int corner = GetSystemMetrics(SM_CXSIZE);
        bool left = p.x < b, right = p.x >= width - b, top = p.y < b, bottom = p.y >= height - b;
        bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
        bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
        if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    } else if (p.x < b || p.x >= width - b || p.y < b || p.y >= height - b) {
        return HTBORDER;
    }
    if (Contains(f.caption, p)) {
        if (Contains(f.closeButton, p)) return HTCLOSE;
        if (Contains(f.maxButton, p)) return HTMAXBUTTON;
        if (Contains(f.minButton, p)) return HTMINBUTTON;
        if (Contains(f.sysMenu, p)) return HTSYSMENU;
        return HTCAPTION;
    }
    if (Contains(f.menuBar, p)) return HTMENU;
    return HTBORDER;
}


BOOL DrawCaption(HWND hwnd, HDC dc, const RECT* rect, UINT flags) {
    if (!rect || !detail::FindDC(dc) || !IsWindow(hwnd)) return FALSE;
    bool active = flags & DC_ACTIVE;
    COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    int width = rect->right - rect->left;
    for (int x = 0; x < width; ++x) {
        COLORREF c = from;
        if ((flags & DC_GRADIENT) && width > 1) {
            auto mix = [&](BYTE a, BYTE b) { return static_cast<BYTE>(a + (b - a) * x / (width - 1)); };
            c = RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                    mix(GetBValue(from), GetBValue(to)));
        }
        detail::FillSolid(dc, rect->left + x, rect->top, rect->left + x + 1, rect->bottom, c);
    }
    if (flags & DC_TEXT) {
        // The title: bold, in the caption text colour, cut with an ellipsis
        // before the buttons.
        static const HFONT captionFont = [] {
            LOGFONT lf;
            lf.lfHeight = -11;
            lf.lfWeight = FW_BOLD;
            lf.lfFaceName = "Tahoma";
            return CreateFontIndirect(&lf);
        }();
        RECT text = *rect;
        text.left += 4;
        FrameLayout layout = DefaultFrameLayout(hwnd);
        for (const RECT& button : {layout.minButton, layout.maxButton, layout.closeButton}) {
            if (!IsRectEmpty(&button) && button.left - 2 < text.right) text.right = button.left - 2;
        }
        ScopedDCState saved(dc);
        SelectObject(dc, captionFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawText(dc, GetWindowText(hwnd), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    return TRUE;
}

namespace detail {

void PaintDefaultFrame(HWND hwnd) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) return;
    FrameLayout f = DefaultFrameLayout(hwnd);
    HDC dc = GetWindowDC(hwnd);
    RECT r{0, 0, w->windowRect.Width(), w->windowRect.Height()};

    // 1. Borders: a raised edge with the border colour inside it, or a line.
    if (f.border >= 3) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        COLORREF ring = GetSysColor(f.thick ? COLOR_ACTIVEBORDER : COLOR_BTNFACE);
        for (int i = 2; i < f.border; ++i) {
            FrameRect(dc, &r, HBRUSH(COLOR_BTNFACE + 1));
            detail::FillSolid(dc, r.left, r.top, r.right, r.top + 1, ring);
            detail::FillSolid(dc, r.left, r.bottom - 1, r.right, r.bottom, ring);
            detail::FillSolid(dc, r.left, r.top, r.left + 1, r.bottom, ring);
            detail::FillSolid(dc, r.right - 1, r.top, r.right, r.bottom, ring);
            InflateRect(&r, -1, -1);
        }
    } else if (f.border == 1) {
        FrameRect(dc, &r, HBRUSH(COLOR_WINDOWFRAME + 1));
    }

    // 2. The caption with its buttons, and the line under it.
    if (!IsRectEmpty(&f.caption)) {
        bool active = WindowSystem::Get().active == hwnd;
        DrawCaption(hwnd, dc, &f.caption, DC_GRADIENT | DC_TEXT | (active ? DC_ACTIVE : 0));
        detail::FillSolid(dc, f.caption.left, f.caption.bottom, f.caption.right, f.caption.bottom + 1, GetSysColor(COLOR_BTNFACE));
        struct {
            RECT rect;
            LRESULT hit;
            UINT glyph;
        } buttons[] = {
            {f.closeButton, HTCLOSE, DFCS_CAPTIONCLOSE},
            {f.maxButton, HTMAXBUTTON, IsZoomed(hwnd) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX},
            {f.minButton, HTMINBUTTON, DFCS_CAPTIONMIN},
        };
        for (auto& b : buttons) {
            if (IsRectEmpty(&b.rect)) continue;
            UINT state = b.glyph;
            if (g_pressed.hwnd == hwnd && g_pressed.hit == b.hit) state |= DFCS_PUSHED;
            if (b.hit == HTMAXBUTTON && !(w->style & WS_MAXIMIZEBOX)) state |= DFCS_INACTIVE;
            if (b.hit == HTMINBUTTON && !(w->style & WS_MINIMIZEBOX)) state |= DFCS_INACTIVE;
            DrawFrameControl(dc, &b.rect, DFC_CAPTION, state);
        }
    }

    // 3. The menu bar and the client edge.
    MenuBar::Paint(hwnd, dc);
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        RECT edge = f.client;
        InflateRect(&edge, 2, 2);
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    }
    ReleaseDC(hwnd, dc);
}

void TrackDefaultFrameButton(HWND hwnd, LRESULT hit) {
    auto repaint = [&] { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW); };
    g_pressed = {hwnd, hit};
    repaint();
    bool inside = true, released = false;
    TrackMouse(hwnd, [&](const MSG& msg) {
        switch (msg.message) {
            case WM_MOUSEMOVE: {
                bool now = DefaultFrameHitTest(hwnd, msg.pt) == hit;
                if (now != inside) {
                    inside = now;
                    g_pressed = inside ? PressedButton{hwnd, hit} : PressedButton{};
                    repaint();
                }
                return true;
            }
            case WM_LBUTTONUP:
                released = true;
                inside = DefaultFrameHitTest(hwnd, msg.pt) == hit;
                return false;
            case WM_KEYDOWN:
                if (msg.wParam == static_cast<WPARAM>(VK_ESCAPE)) return inside = false;
                return true;
            default:
                if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) return true;
                DispatchOther(msg);
                return true;
        }
    });
    g_pressed = {};
    if (!IsWindow(hwnd)) return;
    repaint();
    if (!released || !inside) return;
    WPARAM command = hit == HTCLOSE ? SC_CLOSE : hit == HTMINBUTTON ? SC_MINIMIZE : IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
    SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
}

void DragByCaption(HWND hwnd) {
    if (IsZoomed(hwnd)) return;
    POINT start = WindowSystem::Get().messageCursor;
    RECT original;
    GetWindowRect(hwnd, &original);
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    TrackMouse(hwnd, [&](const MSG& msg) {
        switch (msg.message) {
            case WM_MOUSEMOVE:
                SetWindowPos(hwnd, nullptr, original.left + msg.pt.x - start.x, original.top + msg.pt.y - start.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return true;
            case WM_LBUTTONUP: return false;
            case WM_KEYDOWN:
                if (msg.wParam != static_cast<WPARAM>(VK_ESCAPE)) return true;
                SetWindowPos(hwnd, nullptr, original.left, original.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return false;
            default:
                if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) return true;
                DispatchOther(msg);
                return true;
        }
    });
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace detail
}  // namespace plat
