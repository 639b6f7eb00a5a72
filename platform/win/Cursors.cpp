// Cursors: a system cursor's handle names one of the host's shapes; a cursor
// made from a bitmap keeps a copy of its pixels, handed to the host as is.
#include <deque>

#include "platform/gdi/GdiObjects.h"
#include "platform/win/Host.h"
#include "platform/win/Win.h"

namespace plat {

namespace {

struct CursorEntry {
    int id;
    CursorShape shape;
};
constexpr CursorEntry kCursors[] = {
    {IDC_ARROW, CursorShape::Arrow},       {IDC_IBEAM, CursorShape::IBeam},
    {IDC_WAIT, CursorShape::Wait},         {IDC_CROSS, CursorShape::Cross},
    {IDC_SIZENWSE, CursorShape::SizeNWSE}, {IDC_SIZENESW, CursorShape::SizeNESW},
    {IDC_SIZEWE, CursorShape::SizeWE},     {IDC_SIZENS, CursorShape::SizeNS},
    {IDC_SIZEALL, CursorShape::SizeAll},   {IDC_NO, CursorShape::No},
    {IDC_HAND, CursorShape::Hand},
};

HCURSOR g_current(IDC_ARROW);

struct CustomCursor {
    int32_t bitmap;
    POINT hotspot;
    int32_t transparent;
    CursorPicture picture;
};
std::deque<CustomCursor>& CustomCursors() {
    static std::deque<CustomCursor> cursors;
    return cursors;
}
// Custom cursor handles follow the system ids.
constexpr int32_t kFirstCustomCursor = 0x10000;

// The bitmap's pixels as they are now; pixels of the transparent colour
// (0x00BBGGRR, or -1 for none) become see-through.
CursorPicture PictureOf(int32_t bitmap, POINT hotspot, int32_t transparent, int id) {
    CursorPicture picture;
    picture.id = id;
    picture.hotspot = hotspot;
    detail::BitmapObject* source = detail::FindBitmap(HBITMAP(bitmap));
    if (!source) return picture;
    detail::Surface pixels = source->View();
    picture.width = pixels.width;
    picture.height = pixels.height;
    picture.argb.reserve(static_cast<size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            COLORREF c = pixels.Get(x, y);
            bool clear = transparent >= 0 && c == static_cast<COLORREF>(transparent);
            picture.argb.push_back((clear ? 0u : 0xFF000000u) | (GetRValue(c) << 16) | (GetGValue(c) << 8) |
                                   GetBValue(c));
        }
    }
    return picture;
}

}  // namespace

HCURSOR CreateCursorFromBitmap(int32_t bitmap, int hotX, int hotY, int32_t transparentColor) {
    auto& cursors = CustomCursors();
    for (size_t i = 0; i < cursors.size(); ++i) {
        const auto& c = cursors[i];
        if (c.bitmap == bitmap && c.hotspot == POINT{hotX, hotY} && c.transparent == transparentColor)
            return HCURSOR(kFirstCustomCursor + static_cast<int32_t>(i));
    }
    HCURSOR handle(kFirstCustomCursor + static_cast<int32_t>(cursors.size()));
    POINT hotspot{hotX, hotY};
    cursors.push_back({bitmap, hotspot, transparentColor, PictureOf(bitmap, hotspot, transparentColor, handle.value)});
    return handle;
}

HCURSOR LoadCursor(HINSTANCE /*instance*/, int id) {
    for (const auto& c : kCursors)
        if (c.id == id) return HCURSOR(id);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g_current;
    g_current = cursor;
    if (!cursor) {
        CurrentHost().SetCursorPicture(nullptr);
        return old;
    }
    for (const auto& c : kCursors)
        if (c.id == cursor.value) CurrentHost().SetCursorShape(c.shape);
    size_t custom = static_cast<size_t>(cursor.value - kFirstCustomCursor);
    if (cursor.value >= kFirstCustomCursor && custom < CustomCursors().size()) {
        const CursorPicture& picture = CustomCursors()[custom].picture;
        if (!picture.argb.empty()) CurrentHost().SetCursorPicture(&picture);
    }
    return old;
}

HCURSOR GetCursor() { return g_current; }

}  // namespace plat
