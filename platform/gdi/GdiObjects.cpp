// Pens, brushes, bitmaps and fonts behind their handles, and the stock ones.
#include "platform/gdi/GdiObjects.h"

#include <cstring>
#include <unordered_map>

namespace plat {

using detail::GdiObject;

namespace detail {

namespace {

struct ObjectTable {
    std::unordered_map<int32_t, std::unique_ptr<GdiObject>> objects;
    int32_t next = 1000;  // handles only grow: a stale handle never finds a newer object
    std::unordered_map<int, HGDIOBJ> stock;
    std::unordered_map<int, HBRUSH> sysColorBrushes;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

HGDIOBJ AddStock(int which, std::unique_ptr<GdiObject> object) {
    object->stock = true;
    HGDIOBJ h = AddObject(std::move(object));
    Table().stock[which] = h;
    return h;
}

std::unique_ptr<GdiObject> MakeBrush(COLORREF color, bool hollow = false) {
    auto o = std::make_unique<GdiObject>();
    o->kind = GdiObject::Kind::Brush;
    o->brush.color = color;
    o->brush.hollow = hollow;
    return o;
}

std::unique_ptr<GdiObject> MakePen(int style, int width, COLORREF color) {
    auto o = std::make_unique<GdiObject>();
    o->kind = GdiObject::Kind::Pen;
    o->pen = PenObject{style, width, color};
    return o;
}

std::unique_ptr<GdiObject> MakeBitmap(int width, int height, int bytesPerPixel, bool bottomUp) {
    auto o = std::make_unique<GdiObject>();
    o->kind = GdiObject::Kind::Bitmap;
    auto& b = o->bitmap;
    b.width = width;
    b.height = height;
    b.bytesPerPixel = bytesPerPixel;
    b.bottomUp = bottomUp;
    b.stride = (width * bytesPerPixel + 3) & ~3;
    b.storage.assign(static_cast<size_t>(b.stride) * height, 0);
    return o;
}

}  // namespace

GdiObject* FindObject(HGDIOBJ handle) {
    auto& objects = Table().objects;
    auto it = objects.find(handle.value);
    return it == objects.end() ? nullptr : it->second.get();
}

BitmapObject* FindBitmap(HBITMAP handle) {
    GdiObject* o = FindObject(ToGdiObj(handle));
    return (o && o->kind == GdiObject::Kind::Bitmap) ? &o->bitmap : nullptr;
}

FontObject* FindFont(HFONT handle) {
    GdiObject* o = FindObject(ToGdiObj(handle));
    return (o && o->kind == GdiObject::Kind::Font) ? &o->font : nullptr;
}

int LiveObjectCount() {
    int count = 0;
    for (const auto& [handle, object] : Table().objects)
        if (!object->stock) ++count;
    return count;
}

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
    auto& table = Table();
    HGDIOBJ h(table.next++);
    table.objects[h.value] = std::move(object);
    return h;
}

// The largest bitmap we agree to make: 16384 x 16384.
constexpr int kMaxBitmapSide = 16384;

}  // namespace detail

HGDIOBJ GetStockObject(int which) {
    auto& table = detail::Table();
    if (auto it = table.stock.find(which); it != table.stock.end()) return it->second;
    switch (which) {
        case WHITE_BRUSH: return detail::AddStock(which, detail::MakeBrush(RGB(255, 255, 255)));
        case BLACK_BRUSH: return detail::AddStock(which, detail::MakeBrush(RGB(0, 0, 0)));
        case NULL_BRUSH: return detail::AddStock(which, detail::MakeBrush(0, true));
        case WHITE_PEN: return detail::AddStock(which, detail::MakePen(PS_SOLID, 1, RGB(255, 255, 255)));
        case BLACK_PEN: return detail::AddStock(which, detail::MakePen(PS_SOLID, 1, 0));
        case NULL_PEN: return detail::AddStock(which, detail::MakePen(PS_NULL, 1, 0));
        case DEFAULT_GUI_FONT: {
            auto o = std::make_unique<GdiObject>();
            o->kind = GdiObject::Kind::Font;
            o->font.logFont.lfHeight = -11;  // 8 pt at 96 dpi
            o->font.logFont.lfFaceName = "MS Sans Serif";
            return detail::AddStock(which, std::move(o));
        }
        default: return nullptr;
    }
}

namespace detail {
// The bitmap every memory DC starts with: 1 x 1, shared, never deleted.
HBITMAP DefaultBitmap() {
    constexpr int kDefaultBitmap = 1000;
    auto& table = Table();
    if (auto it = table.stock.find(kDefaultBitmap); it != table.stock.end()) return HBITMAP(it->second.value);
    return HBITMAP(AddStock(kDefaultBitmap, MakeBitmap(1, 1, 4, false)).value);
}
}  // namespace detail

HPEN CreatePen(int style, int width, COLORREF color) {
    return HPEN(detail::AddObject(detail::MakePen(style, width < 1 ? 1 : width, color)).value);
}

HBRUSH CreateSolidBrush(COLORREF color) { return HBRUSH(detail::AddObject(detail::MakeBrush(color)).value); }

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index > COLOR_MENUBAR) return nullptr;
    auto& table = detail::Table();
    if (auto it = table.sysColorBrushes.find(index); it != table.sysColorBrushes.end()) return it->second;
    auto brush = detail::MakeBrush(GetSysColor(index));
    brush->stock = true;
    brush->brush.sysColorIndex = index;
    HBRUSH h(detail::AddObject(std::move(brush)).value);
    table.sysColorBrushes[index] = h;
    return h;
}

HBITMAP CreateCompatibleBitmap(HDC /*dc*/, int width, int height) {
    if (width <= 0 || height <= 0 || width > detail::kMaxBitmapSide || height > detail::kMaxBitmapSide)
        return nullptr;
    return HBITMAP(detail::AddObject(detail::MakeBitmap(width, height, 4, false)).value);
}

HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD /*offset*/) {
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // Only what the program makes: 24-bit (or 32-bit) uncompressed colour.
    if (h.biSize < 40 || h.biPlanes != 1 || h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32))
        return nullptr;
    int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (width <= 0 || height <= 0 || width > detail::kMaxBitmapSide || height > detail::kMaxBitmapSide) return nullptr;
    auto object = detail::MakeBitmap(width, height, h.biBitCount / 8, h.biHeight > 0);
    void* data = object->bitmap.storage.data();
    HBITMAP handle(detail::AddObject(std::move(object)).value);
    if (bits) *bits = data;
    return handle;
}

BOOL DeleteObject(HGDIOBJ handle) {
    auto& objects = detail::Table().objects;
    auto it = objects.find(handle.value);
    if (it == objects.end() || it->second->stock) return FALSE;
    // A bitmap cannot go while a DC holds it.
    if (it->second->kind == GdiObject::Kind::Bitmap && it->second->bitmap.selectedInto &&
        detail::FindDC(it->second->bitmap.selectedInto))
        return FALSE;
    objects.erase(it);
    return TRUE;
}

int GetObject(HBITMAP bitmap, int size, BITMAP* out) {
    auto* b = detail::FindBitmap(bitmap);
    if (!b) return 0;
    if (!out) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    out->bmType = 0;
    out->bmWidth = b->width;
    out->bmHeight = b->height;
    out->bmWidthBytes = b->stride;
    out->bmPlanes = 1;
    out->bmBitsPixel = static_cast<WORD>(b->bytesPerPixel * 8);
    out->bmBits = b->bottomUp ? b->storage.data() : nullptr;  // only DIB sections show their bits
    return sizeof(BITMAP);
}

int GetObject(HFONT font, int size, LOGFONT* out) {
    auto* f = detail::FindFont(font);
    if (!f) return 0;
    if (!out) return sizeof(LOGFONT);
    if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
    *out = f->logFont;
    return sizeof(LOGFONT);
}

}  // namespace plat
