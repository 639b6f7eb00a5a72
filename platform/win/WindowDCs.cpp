// The DCs of windows: each draws into its window's part of the top-level back
// buffer, clipped to what of the window is visible, and while painting to the
// area being painted. The graphics see only the surface, origin and clip.
#include <algorithm>

#include "platform/gdi/GdiObjects.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::WindowSystem;

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r;
    return IntersectRect(&r, &a, &b) ? r : RECT{};
}

// Where a window (or its client area) starts in its top-level window's
// buffer, and the part of it that is visible: inside every ancestor's
// client area.
void WindowPlacement(HWND hwnd, bool wholeWindow, POINT* origin, RECT* visible) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    auto* top = system.Find(detail::TopLevelOf(hwnd));
    RECT topScreen = detail::ScreenRectOf(*top);
    RECT mine = detail::ScreenRectOf(*w);
    POINT windowOrigin{mine.left - topScreen.left, mine.top - topScreen.top};
    RECT area = wholeWindow ? RECT{0, 0, mine.Width(), mine.Height()} : w->clientInWindow;
    *origin = {windowOrigin.x + area.left, windowOrigin.y + area.top};
    RECT clip{origin->x, origin->y, origin->x + area.Width(), origin->y + area.Height()};
    for (auto* a = system.Find(w->parent); a; a = system.Find(a->parent)) {
        RECT ancestor = detail::ScreenRectOf(*a);
        RECT client{ancestor.left - topScreen.left + a->clientInWindow.left,
                    ancestor.top - topScreen.top + a->clientInWindow.top,
                    ancestor.left - topScreen.left + a->clientInWindow.right,
                    ancestor.top - topScreen.top + a->clientInWindow.bottom};
        clip = Intersect(clip, client);
    }
    *visible = clip;
}

// A window DC's pixels, found again at every draw: the window may have moved,
// been resized or hidden since the DC was made.
class WindowPixels final : public detail::TargetSource {
public:
    WindowPixels(HWND hwnd, bool wholeWindow) : hwnd_(hwnd), wholeWindow_(wholeWindow) {}

    HWND Window() const { return hwnd_; }
    bool Painting() const { return painting_; }
    void StartPainting() { painting_ = true; }

    detail::Target Locate() override {
        if (!IsWindow(hwnd_)) return {};
        auto* w = WindowSystem::Get().Find(hwnd_);
        // A hidden child has no pixels of its own: its area is the parent's.
        if (w->parent && !detail::IsShownOnScreen(hwnd_)) return {};
        detail::Target target;
        target.surface = detail::BackBuffer(detail::TopLevelOf(hwnd_));
        RECT visible;
        WindowPlacement(hwnd_, wholeWindow_, &target.origin, &visible);
        if (painting_ && w->paintPending) {
            RECT paint = w->paintClip;
            OffsetRect(&paint, target.origin.x, target.origin.y);
            visible = Intersect(visible, paint);
        }
        target.clip = visible;
        return target;
    }

private:
    HWND hwnd_;
    bool wholeWindow_;
    bool painting_ = false;  // from BeginPaint
};

WindowPixels* WindowPixelsOf(HDC dc) {
    auto* d = detail::FindDC(dc);
    return d ? dynamic_cast<WindowPixels*>(d->source.get()) : nullptr;
}

HDC MakeWindowDC(HWND hwnd, bool wholeWindow) {
    if (!hwnd) return detail::CreateDisplayDC();
    if (!IsWindow(hwnd)) return nullptr;
    return detail::CreateLentDC(std::make_unique<WindowPixels>(hwnd, wholeWindow));
}

}  // namespace

namespace detail {

bool EraseWithClassBrush(HWND hwnd, HDC dc) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w) return false;
    HBRUSH brush = w->windowClass->info.hbrBackground;
    if (!brush) return false;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    return true;
}

}  // namespace detail

HDC GetDC(HWND hwnd) { return MakeWindowDC(hwnd, false); }

HDC GetWindowDC(HWND hwnd) { return MakeWindowDC(hwnd, true); }

int ReleaseDC(HWND /*hwnd*/, HDC handle) {
    if (!detail::FindDC(handle)) return 0;
    if (auto* pixels = WindowPixelsOf(handle); pixels && !pixels->Painting() && IsWindow(pixels->Window())) {
        // What was drawn outside painting is shown at the next quiet moment.
        detail::Target target = detail::TargetOf(handle);
        if (target) detail::MarkForPresent(detail::TopLevelOf(pixels->Window()), target.clip);
    }
    return DeleteDC(handle);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w || !ps) return nullptr;
    HDC dc = GetDC(hwnd);
    WindowPixelsOf(dc)->StartPainting();
    RECT update{};
    if (w->paintPending) update = w->paintClip;
    ps->hdc = dc;
    ps->rcPaint = update;
    // The background goes first, then the window paints; both are then done.
    bool erase = w->paintPending && w->paintErase;
    ps->fErase = TRUE;
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(dc.value), 0) ? FALSE : TRUE;
    if ((w = WindowSystem::Get().Find(hwnd))) w->paintErase = false;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    if (auto* w = WindowSystem::Get().Find(hwnd)) w->paintPending = false;
    DeleteDC(ps->hdc);
    return TRUE;
}

HWND WindowFromDC(HDC handle) {
    auto* pixels = WindowPixelsOf(handle);
    return pixels ? pixels->Window() : HWND();
}

int GetDeviceCaps(HDC handle, int index) {
    if (!detail::FindDC(handle)) return 0;
    switch (index) {
        case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        default: return 0;
    }
}

}  // namespace plat
