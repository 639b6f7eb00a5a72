// Device contexts: window DCs over a top-level window's back buffer, memory
// DCs over a selected bitmap, and the display DC; their drawing state.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/GdiObjects.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::DeviceContext;
using detail::GdiObject;
using detail::WindowSystem;

namespace detail {

HBITMAP DefaultBitmap();

namespace {

struct DcTable {
    std::unordered_map<int32_t, std::unique_ptr<DeviceContext>> dcs;
    int32_t next = 1;
};

DcTable& Dcs() {
    static DcTable table;
    return table;
}

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return {};
    return r;
}

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
    auto& table = Dcs();
    dc->state.pen = HPEN(GetStockObject(BLACK_PEN).value);
    dc->state.brush = HBRUSH(GetStockObject(WHITE_BRUSH).value);
    dc->state.font = HFONT(GetStockObject(DEFAULT_GUI_FONT).value);
    HDC h(table.next++);
    table.dcs[h.value] = std::move(dc);
    return h;
}

// Where a window (or its client area) starts in its top-level window's
// buffer, and the part of it that is visible: inside every ancestor's
// client area.
void WindowPlacement(HWND hwnd, bool wholeWindow, POINT* origin, RECT* visible) {
    auto& system = WindowSystem::Get();
    auto* w = system.Find(hwnd);
    HWND topHandle = TopLevelOf(hwnd);
    auto* top = system.Find(topHandle);
    RECT topScreen = ScreenRectOf(*top);
    RECT mine = ScreenRectOf(*w);
    POINT windowOrigin{mine.left - topScreen.left, mine.top - topScreen.top};
    RECT area = wholeWindow ? RECT{0, 0, mine.Width(), mine.Height()} : w->clientInWindow;
    *origin = {windowOrigin.x + area.left, windowOrigin.y + area.top};
    RECT clip{origin->x, origin->y, origin->x + area.Width(), origin->y + area.Height()};
    for (auto* a = system.Find(w->parent); a; a = system.Find(a->parent)) {
        RECT ancestor = ScreenRectOf(*a);
        RECT client{ancestor.left - topScreen.left + a->clientInWindow.left,
                    ancestor.top - topScreen.top + a->clientInWindow.top,
                    ancestor.left - topScreen.left + a->clientInWindow.right,
                    ancestor.top - topScreen.top + a->clientInWindow.bottom};
        clip = Intersect(clip, client);
    }
    *visible = clip;
}

}  // namespace

int LiveDCCount() { return static_cast<int>(Dcs().dcs.size()); }

DeviceContext* FindDC(HDC dc) {
    auto& dcs = Dcs().dcs;
    auto it = dcs.find(dc.value);
    return it == dcs.end() ? nullptr : it->second.get();
}

namespace {

// Copies the rows that both surfaces hold, as far as both are wide.
void CopyOverlap(const Surface& from, const Surface& to) {
    int keepW = std::min(from.width, to.width), keepH = std::min(from.height, to.height);
    for (int y = 0; y < keepH; ++y) std::memcpy(to.Row(y), from.Row(y), static_cast<size_t>(keepW) * 4);
}

Surface OwnSurface(WindowRecord& w) {
    return Surface{reinterpret_cast<uint8_t*>(w.buffer.data()), w.bufferWidth, w.bufferHeight, w.bufferWidth * 4, 4, false};
}

Surface LentSurface(const WindowRecord& w) {
    return Surface{w.lentBits, w.lentWidth, w.lentHeight, w.lentStride, 4, false};
}

// Back to memory of the window's own, with the pixels drawn so far.
void TakeBackLentMemory(WindowRecord& w) {
    if (!w.lentBits) return;
    w.buffer.assign(static_cast<size_t>(w.lentWidth) * w.lentHeight, 0);
    w.bufferWidth = w.lentWidth;
    w.bufferHeight = w.lentHeight;
    CopyOverlap(LentSurface(w), OwnSurface(w));
    w.lentBits = nullptr;
    w.lentStride = w.lentWidth = w.lentHeight = 0;
}

}  // namespace

void LendBackBuffer(HWND topLevel, uint8_t* bits, int stride, int width, int height) {
    auto* w = WindowSystem::Get().Find(topLevel);
    if (!w || !bits || width <= 0 || height <= 0 || stride < width * 4) return;
    if (w->lentBits == bits && w->lentStride == stride && w->lentWidth == width && w->lentHeight == height) return;
    TakeBackLentMemory(*w);
    Surface lent{bits, width, height, stride, 4, false};
    if (!w->buffer.empty()) CopyOverlap(OwnSurface(*w), lent);
    std::vector<uint32_t>().swap(w->buffer);
    w->bufferWidth = w->bufferHeight = 0;
    w->lentBits = bits;
    w->lentStride = stride;
    w->lentWidth = width;
    w->lentHeight = height;
}

void RevokeBackBuffer(HWND topLevel) {
    if (auto* w = WindowSystem::Get().Find(topLevel)) TakeBackLentMemory(*w);
}

Surface BackBuffer(HWND topLevel) {
    auto* w = WindowSystem::Get().Find(topLevel);
    if (!w) return {};
    int width = w->windowRect.Width(), height = w->windowRect.Height();
    if (width <= 0 || height <= 0) return {};
    if (w->lentBits) {
        if (w->lentWidth == width && w->lentHeight == height) return LentSurface(*w);
        // The window changed size before the host lent memory of the new size.
        TakeBackLentMemory(*w);
    }
    if (w->bufferWidth != width || w->bufferHeight != height) {
        // Keep what still fits; the rest is painted again anyway.
        std::vector<uint32_t> resized(static_cast<size_t>(width) * height, 0);
        Surface grown{reinterpret_cast<uint8_t*>(resized.data()), width, height, width * 4, 4, false};
        if (!w->buffer.empty()) CopyOverlap(OwnSurface(*w), grown);
        w->buffer = std::move(resized);
        w->bufferWidth = width;
        w->bufferHeight = height;
    }
    return OwnSurface(*w);
}

Target TargetOf(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return {};
    Target target;
    switch (dc->kind) {
        case DeviceContext::Kind::Window: {
            if (!IsWindow(dc->hwnd)) return {};
            auto* w = WindowSystem::Get().Find(dc->hwnd);
            // A hidden child has no pixels of its own: its area is the parent's.
            if (w->parent && !IsShownOnScreen(dc->hwnd)) return {};
            target.surface = BackBuffer(TopLevelOf(dc->hwnd));
            RECT visible;
            WindowPlacement(dc->hwnd, dc->wholeWindow, &target.origin, &visible);
            if (dc->painting && w->paintPending) {
                RECT paint = w->paintClip;
                OffsetRect(&paint, target.origin.x, target.origin.y);
                visible = Intersect(visible, paint);
            }
            target.clip = visible;
            break;
        }
        case DeviceContext::Kind::Memory: {
            auto* bitmap = FindBitmap(dc->state.bitmap);
            if (!bitmap) return {};
            target.surface = bitmap->View();
            target.origin = dc->origin;
            target.clip = {0, 0, bitmap->width, bitmap->height};
            break;
        }
        case DeviceContext::Kind::Display: return {};
    }
    target.clip = Intersect(target.clip, {0, 0, target.surface.width, target.surface.height});
    return target;
}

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

HDC GetDC(HWND hwnd) {
    auto dc = std::make_unique<DeviceContext>();
    if (!hwnd) {
        dc->kind = DeviceContext::Kind::Display;
        return detail::AddDC(std::move(dc));
    }
    if (!IsWindow(hwnd)) return nullptr;
    dc->kind = DeviceContext::Kind::Window;
    dc->hwnd = hwnd;
    return detail::AddDC(std::move(dc));
}

HDC GetWindowDC(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    if (auto* d = detail::FindDC(dc)) d->wholeWindow = hwnd ? true : false;
    return dc;
}

int ReleaseDC(HWND /*hwnd*/, HDC handle) {
    auto* dc = detail::FindDC(handle);
    if (!dc) return 0;
    if (dc->kind == DeviceContext::Kind::Window && !dc->painting && IsWindow(dc->hwnd)) {
        // What was drawn outside painting is shown at the next quiet moment.
        detail::Target target = detail::TargetOf(handle);
        if (target) detail::MarkForPresent(detail::TopLevelOf(dc->hwnd), target.clip);
    }
    return DeleteDC(handle);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    auto* w = WindowSystem::Get().Find(hwnd);
    if (!w || !ps) return nullptr;
    HDC dc = GetDC(hwnd);
    auto* d = detail::FindDC(dc);
    d->painting = true;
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

HDC CreateCompatibleDC(HDC /*dc*/) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    dc->state.bitmap = detail::DefaultBitmap();
    return detail::AddDC(std::move(dc));
}

HDC CreateDC(const std::string& driver, const std::string& /*device*/, const std::string& /*output*/,
             const void* /*devMode*/) {
    if (driver != "DISPLAY") return nullptr;
    return GetDC(nullptr);
}

BOOL DeleteDC(HDC handle) {
    auto& dcs = detail::Dcs().dcs;
    auto it = dcs.find(handle.value);
    if (it == dcs.end()) return FALSE;
    if (auto* bitmap = detail::FindBitmap(it->second->state.bitmap); bitmap && bitmap->selectedInto == handle)
        bitmap->selectedInto = nullptr;
    dcs.erase(it);
    return TRUE;
}

int SaveDC(HDC handle) {
    auto* dc = detail::FindDC(handle);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int savedDc) {
    auto* dc = detail::FindDC(handle);
    if (!dc || dc->saved.empty()) return FALSE;
    int count = static_cast<int>(dc->saved.size());
    int index = savedDc < 0 ? count + savedDc : savedDc - 1;
    if (index < 0 || index >= count) return FALSE;
    detail::DcState state = dc->saved[index];
    dc->saved.resize(index);
    // The bitmap changes hands only through SelectObject.
    HBITMAP bitmap = dc->state.bitmap;
    dc->state = state;
    dc->state.bitmap = bitmap;
    SelectObject(handle, state.bitmap);
    return TRUE;
}

HWND WindowFromDC(HDC handle) {
    auto* dc = detail::FindDC(handle);
    return dc ? dc->hwnd : HWND();
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    auto* dc = detail::FindDC(handle);
    GdiObject* o = detail::FindObject(object);
    if (!dc || !o) return nullptr;
    auto& s = dc->state;
    switch (o->kind) {
        case GdiObject::Kind::Pen: return ToGdiObj(std::exchange(s.pen, HPEN(object.value)));
        case GdiObject::Kind::Brush: return ToGdiObj(std::exchange(s.brush, HBRUSH(object.value)));
        case GdiObject::Kind::Font: return ToGdiObj(std::exchange(s.font, HFONT(object.value)));
        case GdiObject::Kind::Bitmap: {
            if (dc->kind != detail::DeviceContext::Kind::Memory) return nullptr;
            HBITMAP bitmap(object.value);
            // A bitmap lives in one DC at a time (the shared default excepted).
            if (!o->stock && o->bitmap.selectedInto && o->bitmap.selectedInto != handle &&
                detail::FindDC(o->bitmap.selectedInto))
                return nullptr;
            HBITMAP old = s.bitmap;
            if (auto* previous = detail::FindBitmap(old); previous && previous->selectedInto == handle)
                previous->selectedInto = nullptr;
            if (!o->stock) o->bitmap.selectedInto = handle;
            s.bitmap = bitmap;
            return ToGdiObj(old);
        }
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
    auto* dc = detail::FindDC(handle);
    if (!dc) return nullptr;
    switch (kind) {
        case OBJ_PEN: return ToGdiObj(dc->state.pen);
        case OBJ_BRUSH: return ToGdiObj(dc->state.brush);
        case OBJ_FONT: return ToGdiObj(dc->state.font);
        case OBJ_BITMAP: return ToGdiObj(dc->state.bitmap);
        default: return nullptr;
    }
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
    auto* dc = detail::FindDC(handle);
    return dc ? std::exchange(dc->state.textColor, color) : CLR_INVALID;
}

COLORREF GetTextColor(HDC handle) {
    auto* dc = detail::FindDC(handle);
    return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
    auto* dc = detail::FindDC(handle);
    return dc ? std::exchange(dc->state.bkColor, color) : CLR_INVALID;
}

COLORREF GetBkColor(HDC handle) {
    auto* dc = detail::FindDC(handle);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
    auto* dc = detail::FindDC(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC handle) {
    auto* dc = detail::FindDC(handle);
    return dc ? dc->state.bkMode : 0;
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
