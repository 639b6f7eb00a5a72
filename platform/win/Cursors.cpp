// System cursors: a cursor handle names one of the host's shapes.
#include <vector>

#include "platform/host/Host.h"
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
};
std::vector<CustomCursor>& CustomCursors() {
    static std::vector<CustomCursor> cursors;
    return cursors;
}
// Custom cursor handles follow the system ids.
constexpr int32_t kFirstCustomCursor = 0x10000;

}  // namespace

HCURSOR CreateCursorFromBitmap(int32_t bitmap, int hotX, int hotY, int32_t transparentColor) {
    auto& cursors = CustomCursors();
    for (size_t i = 0; i < cursors.size(); ++i) {
        const auto& c = cursors[i];
        if (c.bitmap == bitmap && c.hotspot == POINT{hotX, hotY} && c.transparent == transparentColor)
            return HCURSOR(kFirstCustomCursor + static_cast<int32_t>(i));
    }
    cursors.push_back({bitmap, {hotX, hotY}, transparentColor});
    return HCURSOR(kFirstCustomCursor + static_cast<int32_t>(cursors.size() - 1));
}

HCURSOR LoadCursor(HINSTANCE /*instance*/, int id) {
    for (const auto& c : kCursors)
        if (c.id == id) return HCURSOR(id);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g_current;
    g_current = cursor;
    for (const auto& c : kCursors)
        if (c.id == cursor.value) CurrentHost().SetCursorShape(c.shape);
    size_t custom = static_cast<size_t>(cursor.value - kFirstCustomCursor);
    if (cursor.value >= kFirstCustomCursor && custom < CustomCursors().size()) {
        const auto& c = CustomCursors()[custom];
        CurrentHost().SetCursorPicture(c.bitmap, c.hotspot, c.transparent);
    }
    return old;
}

HCURSOR GetCursor() { return g_current; }

}  // namespace plat
