// Window rectangles, moving, sizing, showing and z-order, and finding the
// window under a point.
#include <algorithm>

#include "platform/win/Host.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::ShowState;
using detail::WindowRecord;
using detail::WindowSystem;

namespace {

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The window's place among its siblings after a z-order request.
void Reorder(WindowRecord& w, HWND insertAfter) {
    auto& system = WindowSystem::Get();
    std::vector<HWND>& siblings = w.parent ? system.Find(w.parent)->children : system.topLevels;
    auto at = std::find(siblings.begin(), siblings.end(), w.handle);
    if (at == siblings.end()) return;
    siblings.erase(at);
    if (insertAfter == HWND_BOTTOM) {
        siblings.insert(siblings.begin(), w.handle);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST ||
               insertAfter == HWND_NOTOPMOST) {
        siblings.push_back(w.handle);
    } else {
        // Just below insertAfter, which in bottom-first order is just before it.
        auto target = std::find(siblings.begin(), siblings.end(), insertAfter);
        siblings.insert(target == siblings.end() ? siblings.end() : target, w.handle);
    }
}

// The next window to take activation when `leaving` stops being usable.
HWND NextToActivate(HWND leaving) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(leaving);
    if (w && w->owner && IsWindowVisible(w->owner) && !IsIconic(w->owner)) return w->owner;
    for (auto it = system.topLevels.rbegin(); it != system.topLevels.rend(); ++it) {
        auto* t = system.Find(*it);
        if (*it != leaving && t && (t->style & WS_VISIBLE) && t->showState != ShowState::Minimized &&
            !(t->exStyle & WS_EX_NOACTIVATE) && !(t->style & WS_DISABLED))
            return *it;
    }
    return nullptr;
}

RECT WorkAreaFor(const RECT& windowRect) {
    auto screens = GetScreens();
    POINT centre{(windowRect.left + windowRect.right) / 2, (windowRect.top + windowRect.bottom) / 2};
    for (const RECT& s : screens)
        if (Contains(s, centre)) return s;
    return screens.empty() ? RECT{0, 0, 1024, 768} : screens.front();
}

HWND DeepestChildAt(HWND parent, POINT screenPoint) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(parent);
    if (!w) return parent;
    POINT origin = detail::ClientOriginOnScreen(*w);
    RECT client = Offset(w->clientInWindow, origin.x - w->clientInWindow.left,
                         origin.y - w->clientInWindow.top);
    if (!Contains(client, screenPoint)) return parent;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        auto* c = system.Find(*it);
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
        if (Contains(detail::ScreenRectOf(*c), screenPoint)) return DeepestChildAt(*it, screenPoint);
    }
    return parent;
}

}  // namespace

namespace detail {

// The default frame: borders by style, a caption, and a menu bar for a
// top-level window that has a menu.
RECT DefaultClientArea(const WindowRecord& w, const RECT& windowRect) {
    int border = 0;
    if (w.style & WS_THICKFRAME)
        border = GetSystemMetrics(SM_CXFRAME);
    else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME))
        border = GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (w.style & WS_BORDER)
        border = GetSystemMetrics(SM_CXBORDER);
    RECT r{windowRect.left + border, windowRect.top + border, windowRect.right - border,
           windowRect.bottom - border};
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics((w.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (!(w.style & WS_CHILD) && w.id != 0) r.top += GetSystemMetrics(SM_CYMENU);
    int edge = (w.exStyle & WS_EX_CLIENTEDGE) ? 2 : 0;
    if (w.exStyle & WS_EX_STATICEDGE) edge += 1;
    r = {r.left + edge, r.top + edge, r.right - edge, r.bottom - edge};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

void ApplyPosition(HWND hwnd, WINDOWPOS& pos) {
    auto& system = WindowSystem::Get();
    auto keep = system.Hold(hwnd);
    WindowRecord& w = *keep;

    // 1. The new rectangles; the client area comes from WM_NCCALCSIZE when
    //    the size or the frame changes.
    RECT oldRect = w.windowRect;
    RECT oldClient = w.clientInWindow;
    RECT newRect{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    RECT newClient = oldClient;
    if (sized || (pos.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = newRect;
        params.rgrc[1] = oldRect;
        params.rgrc[2] = Offset(oldClient, oldRect.left, oldRect.top);
        params.lppos = &pos;
        SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!system.Find(hwnd)) return;
        newClient = Offset(params.rgrc[0], -newRect.left, -newRect.top);
    }

    // 2. What was on screen before is damaged where the window leaves it.
    bool wasShown = IsShownOnScreen(hwnd);
    bool redraw = !(pos.flags & SWP_NOREDRAW);
    bool changed = sized || moved || (pos.flags & SWP_FRAMECHANGED) || !(pos.flags & SWP_NOZORDER);
    if (wasShown && redraw && w.parent && (changed || (pos.flags & SWP_HIDEWINDOW))) {
        auto* parent = system.Find(w.parent);
        AddDamage(w.parent, Offset(oldRect, parent->clientInWindow.left, parent->clientInWindow.top),
                  false, true);
    }

    // 3. Apply it.
    w.windowRect = newRect;
    w.clientInWindow = newClient;
    if (w.showState == ShowState::Normal) w.restoreRect = newRect;
    if (!(pos.flags & SWP_NOZORDER)) Reorder(w, pos.hwndInsertAfter);
    if (pos.flags & SWP_SHOWWINDOW) w.style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) w.style &= ~WS_VISIBLE;
    bool isShown = IsShownOnScreen(hwnd);
    if (isShown && redraw &&
        (changed || (pos.flags & SWP_SHOWWINDOW) || (pos.flags & SWP_FRAMECHANGED)))
        AddDamage(hwnd, {0, 0, newRect.Width(), newRect.Height()}, true, true);
    if (pos.flags & SWP_FRAMECHANGED) w.frameDirty = true;

    if (oldClient.Width() == newClient.Width() && oldClient.Height() == newClient.Height())
        pos.flags |= SWP_NOCLIENTSIZE;
    if (oldRect.left + oldClient.left == newRect.left + newClient.left &&
        oldRect.top + oldClient.top == newRect.top + newClient.top)
        pos.flags |= SWP_NOCLIENTMOVE;
    pos.x = newRect.left, pos.y = newRect.top, pos.cx = newRect.Width(), pos.cy = newRect.Height();

    // 4. Activation follows a shown or raised top-level window, and leaves a
    //    hidden one.
    if (IsTopLevel(w)) {
        detail::ReportTopLevel(hwnd);
        if ((pos.flags & SWP_HIDEWINDOW) && system.active == hwnd) {
            ActivateWindow(NextToActivate(hwnd), WA_ACTIVE);
        } else if (isShown && !(pos.flags & SWP_NOACTIVATE) && !(w.exStyle & WS_EX_NOACTIVATE) &&
                   ((pos.flags & SWP_SHOWWINDOW) || !(pos.flags & SWP_NOZORDER))) {
            ActivateWindow(hwnd, WA_ACTIVE);
        }
    }
    if (!system.Find(hwnd)) return;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

}  // namespace detail

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w || !rect) return FALSE;
    if (hwnd == GetDesktopWindow()) {
        *rect = w->windowRect;
        return TRUE;
    }
    *rect = detail::ScreenRectOf(*w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, w->clientInWindow.Width(), w->clientInWindow.Height()};
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    if (!w || hwnd == system.Desktop()) return FALSE;
    auto keep = system.Hold(hwnd);

    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) pos.x = w->windowRect.left, pos.y = w->windowRect.top;
    if (flags & SWP_NOSIZE) pos.cx = w->windowRect.Width(), pos.cy = w->windowRect.Height();
    if ((flags & SWP_SHOWWINDOW) && (w->style & WS_VISIBLE)) pos.flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !(w->style & WS_VISIBLE)) pos.flags &= ~SWP_HIDEWINDOW;

    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!system.Find(hwnd)) return FALSE;
    }
    detail::ApplyPosition(hwnd, pos);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND hwnd, int command) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    if (!w || hwnd == system.Desktop()) return FALSE;
    auto keep = system.Hold(hwnd);
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool topLevel = detail::IsTopLevel(*w);

    auto show = [&](bool activate) {
        if (!(keep->style & WS_VISIBLE)) {
            SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
            if (!system.Find(hwnd)) return;
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                             (activate ? 0 : SWP_NOACTIVATE));
        } else if (activate && topLevel) {
            detail::ActivateWindow(hwnd, WA_ACTIVE);
        }
    };
    auto setState = [&](ShowState state) {
        if (keep->showState == state) return;
        ShowState old = keep->showState;
        keep->showState = state;
        if (state == ShowState::Maximized) {
            if (old == ShowState::Normal) keep->restoreRect = keep->windowRect;
            keep->style = (keep->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            RECT area = topLevel ? WorkAreaFor(keep->windowRect) : RECT{};
            if (!topLevel) GetClientRect(keep->parent, &area);
            SetWindowPos(hwnd, nullptr, area.left, area.top, area.Width(), area.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        } else if (state == ShowState::Minimized) {
            if (old == ShowState::Normal) keep->restoreRect = keep->windowRect;
            keep->style = (keep->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            if (topLevel) detail::ReportTopLevel(hwnd);
            SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
            if (system.active == hwnd) detail::ActivateWindow(NextToActivate(hwnd), WA_ACTIVE);
        } else {
            keep->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            RECT r = keep->restoreRect;
            SetWindowPos(hwnd, nullptr, r.left, r.top, r.Width(), r.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            RECT client;
            GetClientRect(hwnd, &client);
            if (old == ShowState::Minimized && system.Find(hwnd))
                SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
            if (topLevel) detail::ReportTopLevel(hwnd);
        }
    };

    switch (command) {
        case SW_HIDE:
            if (!wasVisible) return FALSE;
            SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
            if (!system.Find(hwnd)) return wasVisible;
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            show(false);
            if (system.Find(hwnd)) setState(ShowState::Minimized);
            break;
        case SW_SHOWMAXIMIZED:
            setState(ShowState::Maximized);
            if (system.Find(hwnd)) show(true);
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            setState(ShowState::Normal);
            if (system.Find(hwnd)) show(true);
            break;
        case SW_SHOWNOACTIVATE:
        case SW_SHOWNA:
            show(false);
            break;
        case SW_SHOW:
        default:
            show(true);
            break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) { return detail::IsShownOnScreen(hwnd) ? TRUE : FALSE; }

BOOL IsIconic(HWND hwnd) {
    auto* w = WindowSystem::Get().Find(hwnd);
    return (w && w->showState == ShowState::Minimized) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    auto* w = WindowSystem::Get().Find(hwnd);
    return (w && w->showState == ShowState::Maximized) ? TRUE : FALSE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w || !point) return FALSE;
    POINT origin = detail::ClientOriginOnScreen(*w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w || !point) return FALSE;
    POINT origin = detail::ClientOriginOnScreen(*w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    auto& system = WindowSystem::Get();
    POINT fromOrigin{}, toOrigin{};
    if (from && from != system.Desktop()) {
        auto* w = system.Find(from);
        if (!w) return 0;
        fromOrigin = detail::ClientOriginOnScreen(*w);
    }
    if (to && to != system.Desktop()) {
        auto* w = system.Find(to);
        if (!w) return 0;
        toOrigin = detail::ClientOriginOnScreen(*w);
    }
    int dx = fromOrigin.x - toOrigin.x, dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(static_cast<uint16_t>(dx) | (static_cast<uint32_t>(static_cast<uint16_t>(dy)) << 16));
}

HWND WindowFromPoint(POINT screenPoint) {
    auto& system = WindowSystem::Get();
    for (auto it = system.topLevels.rbegin(); it != system.topLevels.rend(); ++it) {
        auto* w = system.Find(*it);
        if (!w || !(w->style & WS_VISIBLE) || w->showState == ShowState::Minimized) continue;
        if (Contains(w->windowRect, screenPoint)) return DeepestChildAt(*it, screenPoint);
    }
    return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(parent);
    if (!w) return nullptr;
    RECT client;
    GetClientRect(parent, &client);
    if (!Contains(client, clientPoint)) return nullptr;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        auto* c = system.Find(*it);
        if (c && Contains(c->windowRect, clientPoint)) return *it;
    }
    return parent;
}

}  // namespace plat
