// Lines, filled and framed rectangles.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/GdiObjects.h"

namespace plat {

using detail::Target;

namespace {

struct Fill {
    COLORREF color = 0;
    bool hollow = true;
};

Fill BrushFill(HBRUSH brush) {
    // A brush may also be given as a system colour index + 1.
    if (brush.value > 0 && brush.value <= COLOR_MENUBAR + 1) return {GetSysColor(brush.value - 1), false};
    auto* o = detail::FindObject(ToGdiObj(brush));
    if (!o || o->kind != detail::GdiObject::Kind::Brush || o->brush.hollow) return {};
    COLORREF c = o->brush.sysColorIndex >= 0 ? GetSysColor(o->brush.sysColorIndex) : o->brush.color;
    return {detail::Resolve(c), false};
}

// Fills [left, right) x [top, bottom) in logical coordinates.
void FillArea(const Target& t, int left, int top, int right, int bottom, COLORREF color) {
    RECT r{t.origin.x + left, t.origin.y + top, t.origin.x + right, t.origin.y + bottom};
    RECT area;
    if (IntersectRect(&area, &r, &t.clip)) t.surface.Fill(area, color);
}

void Plot(const Target& t, int x, int y, int width, COLORREF color) {
    int half = (width - 1) / 2;
    FillArea(t, x - half, y - half, x - half + width, y - half + width, color);
}

}  // namespace

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    auto* d = detail::FindDC(dc);
    if (!d) return FALSE;
    if (previous) *previous = d->state.position;
    d->state.position = {x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    auto* d = detail::FindDC(dc);
    if (!d) return FALSE;
    POINT from = d->state.position;
    d->state.position = {x, y};
    auto* pen = detail::FindObject(ToGdiObj(d->state.pen));
    if (!pen || pen->pen.style == PS_NULL) return TRUE;
    Target t = detail::TargetOf(dc);
    if (!t) return TRUE;
    COLORREF color = detail::Resolve(pen->pen.color);
    // Bresenham from the current position, leaving out the end point.
    int dx = std::abs(x - from.x), sx = from.x < x ? 1 : -1;
    int dy = -std::abs(y - from.y), sy = from.y < y ? 1 : -1;
    int error = dx + dy;
    int px = from.x, py = from.y;
    while (px != x || py != y) {
        Plot(t, px, py, pen->pen.width, color);
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            px += sx;
        }
        if (e2 <= dx) {
            error += dx;
            py += sy;
        }
    }
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!rect || !detail::FindDC(dc)) return 0;
    Fill fill = BrushFill(brush);
    if (fill.hollow) return 1;
    Target t = detail::TargetOf(dc);
    if (t) FillArea(t, rect->left, rect->top, rect->right, rect->bottom, fill.color);
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!rect || !detail::FindDC(dc)) return 0;
    Fill fill = BrushFill(brush);
    Target t = detail::TargetOf(dc);
    if (fill.hollow || !t || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    const RECT& r = *rect;
    FillArea(t, r.left, r.top, r.right, r.top + 1, fill.color);
    FillArea(t, r.left, r.bottom - 1, r.right, r.bottom, fill.color);
    FillArea(t, r.left, r.top, r.left + 1, r.bottom, fill.color);
    FillArea(t, r.right - 1, r.top, r.right, r.bottom, fill.color);
    return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    auto* d = detail::FindDC(dc);
    if (!d) return FALSE;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    Target t = detail::TargetOf(dc);
    if (!t) return TRUE;
    auto* pen = detail::FindObject(ToGdiObj(d->state.pen));
    bool outlined = pen && pen->pen.style != PS_NULL;
    Fill fill = BrushFill(d->state.brush);
    if (!outlined) {
        // Without a pen the shape is one pixel smaller on the right and bottom.
        if (!fill.hollow) FillArea(t, left, top, right - 1, bottom - 1, fill.color);
        return TRUE;
    }
    int w = pen->pen.width;
    if (!fill.hollow) FillArea(t, left + w, top + w, right - w, bottom - w, fill.color);
    COLORREF c = detail::Resolve(pen->pen.color);
    FillArea(t, left, top, right, top + w, c);
    FillArea(t, left, bottom - w, right, bottom, c);
    FillArea(t, left, top, left + w, bottom, c);
    FillArea(t, right - w, top, right, bottom, c);
    return TRUE;
}

}  // namespace plat
