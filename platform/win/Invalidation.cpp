// Damage and painting. Each top-level window gathers the damage of its whole
// tree as one rectangle; the paint pass walks the tree parent first, children
// bottom to top, sending WM_NCPAINT and WM_PAINT to every visible window that
// meets the damage, then asks the host to present the area.
#include <algorithm>

#include "platform/win/Host.h"
#include "platform/win/Win.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::WindowRecord;
using detail::WindowSystem;

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{} : r;
}

RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Where a window's own window coordinates start, in its top-level window's
// window coordinates.
POINT OriginInTopLevel(const WindowRecord& w) {
    RECT mine = detail::ScreenRectOf(w);
    auto* top = WindowSystem::Get().Find(detail::TopLevelOf(w.handle));
    RECT topRect = top ? detail::ScreenRectOf(*top) : RECT{};
    return {mine.left - topRect.left, mine.top - topRect.top};
}

void PaintTree(HWND hwnd, const RECT& damage, bool erase) {
    auto& system = WindowSystem::Get();
    auto keep = system.Hold(hwnd);
    if (!keep || !(keep->style & WS_VISIBLE)) return;
    POINT origin = OriginInTopLevel(*keep);
    RECT windowArea = Offset({0, 0, keep->windowRect.Width(), keep->windowRect.Height()}, origin.x, origin.y);
    RECT touched = Intersect(windowArea, damage);
    if (IsEmpty(touched)) return;
    RECT clientArea = Offset(keep->clientInWindow, origin.x, origin.y);

    // 1. The frame, when the damage reaches it or it was marked.
    bool frameTouched = !(touched.left >= clientArea.left && touched.top >= clientArea.top &&
                          touched.right <= clientArea.right && touched.bottom <= clientArea.bottom);
    if (frameTouched || keep->frameDirty) {
        keep->frameDirty = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!system.Find(hwnd)) return;
    }

    // 2. The client area.
    RECT clientDamage = Intersect(clientArea, damage);
    if (IsEmpty(clientDamage)) return;
    keep->paintPending = true;
    keep->paintErase = erase;
    keep->paintClip = Offset(clientDamage, -clientArea.left, -clientArea.top);
    SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!system.Find(hwnd)) return;
    keep->paintPending = false;
    keep->paintErase = false;

    // 3. Children paint over their parent, within its client area.
    auto children = keep->children;
    for (HWND child : children) PaintTree(child, clientDamage, erase);
}

void PresentTopLevel(HWND top) {
    auto* w = WindowSystem::Get().Find(top);
    if (!w || IsEmpty(w->unpresented)) return;
    RECT area = w->unpresented;
    w->unpresented = {};
    if (IsWindowVisible(top)) CurrentHost().Present(top, TopLevelPixels(top), area);
}

void PaintTopLevel(HWND top) {
    auto* w = WindowSystem::Get().Find(top);
    if (!w) return;
    RECT damage = w->dirty;
    // Painting over a parent's pixels always means painting its background
    // again, so every pass erases.
    w->dirty = {};
    w->eraseDirty = false;
    if (IsEmpty(damage) || !IsWindowVisible(top)) return;
    PaintTree(top, damage, true);
    if (auto* painted = WindowSystem::Get().Find(top)) {
        painted->unpresented = Union(painted->unpresented, damage);
        PresentTopLevel(top);
    }
}

RECT ClientAreaInWindow(const WindowRecord& w, const RECT* clientRect) {
    RECT client{0, 0, w.clientInWindow.Width(), w.clientInWindow.Height()};
    RECT area = clientRect ? Intersect(*clientRect, client) : client;
    return Offset(area, w.clientInWindow.left, w.clientInWindow.top);
}

}  // namespace

namespace detail {

void AddDamage(HWND hwnd, const RECT& windowArea, bool frame, bool erase) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    // Hidden windows collect nothing: showing a window damages all of it.
    if (!w || !IsShownOnScreen(hwnd)) return;
    auto* top = system.Find(TopLevelOf(hwnd));
    POINT origin = OriginInTopLevel(*w);
    RECT area = Intersect(windowArea, {0, 0, w->windowRect.Width(), w->windowRect.Height()});
    area = Intersect(Offset(area, origin.x, origin.y), {0, 0, top->windowRect.Width(), top->windowRect.Height()});
    if (IsEmpty(area) && !frame) return;
    top->dirty = Union(top->dirty, area);
    if (frame) w->frameDirty = true;
    if (erase) top->eraseDirty = true;
}

bool AnyPaintPending() {
    auto& system = WindowSystem::Get();
    for (HWND top : system.topLevels) {
        auto* w = system.Find(top);
        if (w && !IsEmpty(w->dirty) && (w->style & WS_VISIBLE)) return true;
    }
    return false;
}

void PaintPendingWindows() {
    auto topLevels = WindowSystem::Get().topLevels;
    for (HWND top : topLevels) PaintTopLevel(top);
}

void MarkForPresent(HWND topLevel, const RECT& windowArea) {
    if (auto* w = WindowSystem::Get().Find(topLevel)) w->unpresented = Union(w->unpresented, windowArea);
}

void PresentPending() {
    auto topLevels = WindowSystem::Get().topLevels;
    for (HWND top : topLevels) PresentTopLevel(top);
}

}  // namespace detail

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    auto& system = WindowSystem::Get();
    if (!hwnd) {
        for (HWND top : system.topLevels) InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    auto* w = system.Find(hwnd);
    if (!w) return FALSE;
    detail::AddDamage(hwnd, ClientAreaInWindow(*w, rect), false, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    if (!w) return FALSE;
    if (w->paintPending) {
        w->paintPending = false;
        return TRUE;
    }
    // Outside painting, damage is only dropped when it lies wholly inside
    // what is validated: painting a little more than needed is harmless,
    // painting less is not.
    auto* top = system.Find(detail::TopLevelOf(hwnd));
    POINT origin = OriginInTopLevel(*w);
    RECT valid = Offset(ClientAreaInWindow(*w, rect), origin.x, origin.y);
    if (!IsEmpty(top->dirty) && Intersect(top->dirty, valid) == top->dirty) top->dirty = {};
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL /*erase*/) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    if (!w) return FALSE;
    RECT update{};
    if (w->paintPending) {
        update = w->paintClip;
    } else if (auto* top = system.Find(detail::TopLevelOf(hwnd))) {
        POINT origin = OriginInTopLevel(*w);
        RECT client = Offset(w->clientInWindow, origin.x, origin.y);
        update = Offset(Intersect(top->dirty, client), -client.left, -client.top);
        if (IsEmpty(update)) update = {};
    }
    if (rect) *rect = update;
    return IsEmpty(update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    HWND top = detail::TopLevelOf(hwnd);
    if (!top) return FALSE;
    PaintTopLevel(top);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN /*region*/, UINT flags) {
    auto& system = WindowSystem::Get();
    if (!hwnd || hwnd == system.Desktop()) {
        auto topLevels = system.topLevels;
        for (HWND top : topLevels) RedrawWindow(top, nullptr, nullptr, flags);
        return TRUE;
    }
    auto* w = system.Find(hwnd);
    if (!w) return FALSE;
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_FRAME) {
            RECT whole{0, 0, w->windowRect.Width(), w->windowRect.Height()};
            detail::AddDamage(hwnd, rect ? Offset(*rect, w->clientInWindow.left, w->clientInWindow.top) : whole,
                              true, (flags & RDW_ERASE) != 0);
        } else {
            detail::AddDamage(hwnd, ClientAreaInWindow(*w, rect), false, (flags & RDW_ERASE) != 0);
        }
    }
    if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

}  // namespace plat
