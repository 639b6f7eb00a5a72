#include "platform/win/DefaultFrame.h"

#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

namespace {
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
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

}  // namespace plat
