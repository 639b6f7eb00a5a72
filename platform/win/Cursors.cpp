// System cursors: a cursor handle names one of the host's shapes.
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

}  // namespace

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
    return old;
}

HCURSOR GetCursor() { return g_current; }

}  // namespace plat
