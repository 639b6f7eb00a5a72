// Device contexts: memory DCs over a selected bitmap, DCs over pixels another
// layer lends (the window services' window DCs), and the display DC; their
// drawing state.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/gdi/GdiObjects.h"

namespace plat {

using detail::DeviceContext;
using detail::GdiObject;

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

}  // namespace

int LiveDCCount() { return static_cast<int>(Dcs().dcs.size()); }

DeviceContext* FindDC(HDC dc) {
    auto& dcs = Dcs().dcs;
    auto it = dcs.find(dc.value);
    return it == dcs.end() ? nullptr : it->second.get();
}

Target TargetOf(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return {};
    Target target;
    switch (dc->kind) {
        case DeviceContext::Kind::Lent:
            target = dc->source->Locate();
            if (!target.surface) return {};
            break;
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

HDC CreateLentDC(std::unique_ptr<TargetSource> source) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Lent;
    dc->source = std::move(source);
    return AddDC(std::move(dc));
}

HDC CreateDisplayDC() {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Display;
    return AddDC(std::move(dc));
}

}  // namespace detail

HDC CreateCompatibleDC(HDC /*dc*/) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    dc->state.bitmap = detail::DefaultBitmap();
    return detail::AddDC(std::move(dc));
}

HDC CreateDC(const std::string& driver, const std::string& /*device*/, const std::string& /*output*/,
             const void* /*devMode*/) {
    if (driver != "DISPLAY") return nullptr;
    return detail::CreateDisplayDC();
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

}  // namespace plat
