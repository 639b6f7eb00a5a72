// The classic look: 3D edges, frame controls (caption buttons, arrows, push
// buttons), captions, and the default frame's painting and mouse handling.
#include <algorithm>

#include "platform/gdi/GdiObjects.h"
#include "platform/win/DefaultFrame.h"
#include "platform/win/WindowSystem.h"

namespace plat {

namespace {

// The caption button being held down, drawn pushed while the pointer is on it.
struct PressedButton {
    HWND hwnd;
    LRESULT hit = HTNOWHERE;
} g_pressed;

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    detail::Target t = detail::TargetOf(dc);
    if (!t) return;
    RECT r{t.origin.x + left, t.origin.y + top, t.origin.x + right, t.origin.y + bottom};
    RECT area;
    if (IntersectRect(&area, &r, &t.clip)) t.surface.Fill(area, color);
}

struct RingColors {
    COLORREF topLeft, bottomRight;
};

void DrawRing(HDC dc, const RECT& r, RingColors c, UINT flags) {
    if (flags & BF_TOP) Fill(dc, r.left, r.top, r.right - ((flags & BF_RIGHT) ? 1 : 0), r.top + 1, c.topLeft);
    if (flags & BF_LEFT) Fill(dc, r.left, r.top, r.left + 1, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0), c.topLeft);
    if (flags & BF_BOTTOM) Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, c.bottomRight);
    if (flags & BF_RIGHT) Fill(dc, r.right - 1, r.top, r.right, r.bottom, c.bottomRight);
}

void Shrink(RECT& r, UINT flags) {
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
}

// Glyphs of the caption buttons and arrows, as rows of pixels ('#' set),
// centred in the button's face.
struct Glyph {
    int width, height;
    const char* rows[9];
};
constexpr Glyph kClose{8, 7, {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}};
constexpr Glyph kMinimise{8, 7, {"........", "........", "........", "........", "........", "######..", "######.."}};
constexpr Glyph kMaximise{9, 9, {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#",
                                  "#.......#", "#.......#", "#########"}};
constexpr Glyph kRestore{8, 8, {"..######", "..######", "..#....#", "######.#", "######.#", "#....###",
                                 "#....#..", "######.."}};
constexpr Glyph kArrowDown{7, 4, {"#######", ".#####.", "..###..", "...#..."}};
constexpr Glyph kArrowUp{7, 4, {"...#...", "..###..", ".#####.", "#######"}};

void DrawGlyph(HDC dc, const RECT& face, const Glyph& g, COLORREF color, int shift) {
    int left = face.left + (face.right - face.left - g.width) / 2 + shift;
    int top = face.top + (face.bottom - face.top - g.height) / 2 + shift;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.rows[y][x] == '#') Fill(dc, left + x, top + y, left + x + 1, top + y + 1, color);
}

void DrawGlyphState(HDC dc, const RECT& face, const Glyph& g, UINT state) {
    int shift = (state & DFCS_PUSHED) ? 1 : 0;
    if (state & DFCS_INACTIVE) {
        // Disabled glyphs are etched: a white copy one pixel down-right.
        DrawGlyph(dc, face, g, GetSysColor(COLOR_BTNHIGHLIGHT), shift + 1);
        DrawGlyph(dc, face, g, GetSysColor(COLOR_BTNSHADOW), shift);
    } else {
        DrawGlyph(dc, face, g, GetSysColor(COLOR_BTNTEXT), shift);
    }
}

// Runs a small modal loop for a mouse gesture on the frame. `handle` sees
// every message and answers whether the gesture goes on.
template <class Handler>
void TrackMouse(HWND hwnd, Handler handle) {
    SetCapture(hwnd);
    for (;;) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!WaitMessage()) break;
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (CallMsgFilter(&msg, MSGF_NEXTWINDOW)) continue;
        if (!handle(msg) || !IsWindow(hwnd) || GetCapture() != hwnd) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

void DispatchOther(const MSG& msg) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

}  // namespace

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
    if (!rect || !detail::FindDC(dc)) return FALSE;
    RECT r = *rect;
    bool flat = flags & BF_FLAT, mono = flags & BF_MONO, soft = flags & BF_SOFT;
    COLORREF light = GetSysColor(COLOR_3DLIGHT), white = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);

    // 1. The outer ring, then the inner one just inside it.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        RingColors c = (edge & BDR_RAISEDOUTER) ? RingColors{soft ? white : light, dark} : RingColors{shadow, white};
        if (flat) c = {shadow, shadow};
        if (mono) c = {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
        DrawRing(dc, r, c, flags);
        Shrink(r, flags);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        RingColors c = (edge & BDR_RAISEDINNER) ? RingColors{soft ? light : white, shadow} : RingColors{dark, light};
        if (flat || mono) c = {GetSysColor(flat ? COLOR_BTNFACE : COLOR_WINDOW), GetSysColor(flat ? COLOR_BTNFACE : COLOR_WINDOW)};
        DrawRing(dc, r, c, flags);
        Shrink(r, flags);
    }

    // 2. The face, and the rectangle left inside.
    if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
        Fill(dc, r.left, r.top, r.right, r.bottom, GetSysColor((flat || mono) ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    if (!rect || !detail::FindDC(dc)) return FALSE;
    detail::Target t = detail::TargetOf(dc);
    if (!t || IsRectEmpty(rect)) return TRUE;
    auto invert = [&](int x, int y) {
        POINT p{t.origin.x + x, t.origin.y + y};
        if (PtInRect(&t.clip, p)) t.surface.Set(p.x, p.y, ~t.surface.Get(p.x, p.y) & 0xFFFFFF);
    };
    // A checkerboard on the outline: one pixel on, one off along every side.
    const RECT& r = *rect;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            bool outline = y == r.top || y == r.bottom - 1 || x == r.left || x == r.right - 1;
            if (outline && (x - r.left + y - r.top) % 2 == 0) invert(x, y);
        }
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
    if (!rect || !detail::FindDC(dc)) return FALSE;
    RECT face = *rect;
    bool pushed = state & DFCS_PUSHED;
    UINT edgeFlags = BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0);
    DrawEdge(dc, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, edgeFlags | (pushed ? 0 : BF_SOFT));
    switch (type) {
        case DFC_CAPTION: {
            const Glyph* g = &kClose;
            switch (state & 0xFF) {
                case DFCS_CAPTIONMIN: g = &kMinimise; break;
                case DFCS_CAPTIONMAX: g = &kMaximise; break;
                case DFCS_CAPTIONRESTORE: g = &kRestore; break;
                default: break;
            }
            DrawGlyphState(dc, face, *g, state);
            return TRUE;
        }
        case DFC_SCROLL:
            DrawGlyphState(dc, face, (state & 0xFF) == DFCS_SCROLLUP ? kArrowUp : kArrowDown, state);
            return TRUE;
        case DFC_BUTTON: return TRUE;
        default: return FALSE;
    }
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
        Fill(dc, rect->left + x, rect->top, rect->left + x + 1, rect->bottom, c);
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
        HFONT oldFont = SelectObject(dc, captionFont);
        int oldMode = SetBkMode(dc, TRANSPARENT);
        COLORREF oldColor = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawText(dc, GetWindowText(hwnd), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        SetTextColor(dc, oldColor);
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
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
            Fill(dc, r.left, r.top, r.right, r.top + 1, ring);
            Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, ring);
            Fill(dc, r.left, r.top, r.left + 1, r.bottom, ring);
            Fill(dc, r.right - 1, r.top, r.right, r.bottom, ring);
            InflateRect(&r, -1, -1);
        }
    } else if (f.border == 1) {
        FrameRect(dc, &r, HBRUSH(COLOR_WINDOWFRAME + 1));
    }

    // 2. The caption with its buttons, and the line under it.
    if (!IsRectEmpty(&f.caption)) {
        bool active = WindowSystem::Get().active == hwnd;
        DrawCaption(hwnd, dc, &f.caption, DC_GRADIENT | DC_TEXT | (active ? DC_ACTIVE : 0));
        Fill(dc, f.caption.left, f.caption.bottom, f.caption.right, f.caption.bottom + 1, GetSysColor(COLOR_BTNFACE));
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

    // 3. The menu bar's band (its items are drawn by the menus) and the
    //    client edge.
    if (!IsRectEmpty(&f.menuBar)) FillRect(dc, &f.menuBar, HBRUSH(COLOR_MENU + 1));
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
