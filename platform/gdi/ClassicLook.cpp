// The classic look: 3D edges, focus rectangles and frame controls (caption
// buttons, arrows, push buttons).
#include <algorithm>

#include "platform/gdi/GdiObjects.h"

namespace plat {

namespace detail {

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    detail::Target t = detail::TargetOf(dc);
    if (!t) return;
    RECT r{t.origin.x + left, t.origin.y + top, t.origin.x + right, t.origin.y + bottom};
    RECT area;
    if (IntersectRect(&area, &r, &t.clip)) t.surface.Fill(area, color);
}

}  // namespace detail

namespace {

using detail::FillSolid;

struct RingColors {
    COLORREF topLeft, bottomRight;
};

void DrawRing(HDC dc, const RECT& r, RingColors c, UINT flags) {
    if (flags & BF_TOP) FillSolid(dc, r.left, r.top, r.right - ((flags & BF_RIGHT) ? 1 : 0), r.top + 1, c.topLeft);
    if (flags & BF_LEFT) FillSolid(dc, r.left, r.top, r.left + 1, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0), c.topLeft);
    if (flags & BF_BOTTOM) FillSolid(dc, r.left, r.bottom - 1, r.right, r.bottom, c.bottomRight);
    if (flags & BF_RIGHT) FillSolid(dc, r.right - 1, r.top, r.right, r.bottom, c.bottomRight);
}

void Shrink(RECT& r, UINT flags) {
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
}

// Glyphs of the caption buttons and arrows, as rows of pixels ('#' set),
// centred in the button's face.
struct Glyph {
    int width, height;
    const char* rows[9];
};
constexpr Glyph kClose{8, 7, {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}};
constexpr Glyph kMinimise{8, 7, {"........", "........", "........", "........", "........", "######..", "######.."}};
constexpr Glyph kMaximise{9, 9, {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#",
                                  "#.......#", "#.......#", "#########"}};
constexpr Glyph kRestore{8, 8, {"..######", "..######", "..#....#", "######.#", "######.#", "#....###",
                                 "#....#..", "######.."}};
constexpr Glyph kArrowDown{7, 4, {"#######", ".#####.", "..###..", "...#..."}};
constexpr Glyph kArrowUp{7, 4, {"...#...", "..###..", ".#####.", "#######"}};

void DrawGlyph(HDC dc, const RECT& face, const Glyph& g, COLORREF color, int shift) {
    int left = face.left + (face.right - face.left - g.width) / 2 + shift;
    int top = face.top + (face.bottom - face.top - g.height) / 2 + shift;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.rows[y][x] == '#') FillSolid(dc, left + x, top + y, left + x + 1, top + y + 1, color);
}

void DrawGlyphState(HDC dc, const RECT& face, const Glyph& g, UINT state) {
    int shift = (state & DFCS_PUSHED) ? 1 : 0;
    if (state & DFCS_INACTIVE) {
        // Disabled glyphs are etched: a white copy one pixel down-right.
        DrawGlyph(dc, face, g, GetSysColor(COLOR_BTNHIGHLIGHT), shift + 1);
        DrawGlyph(dc, face, g, GetSysColor(COLOR_BTNSHADOW), shift);
    } else {
        DrawGlyph(dc, face, g, GetSysColor(COLOR_BTNTEXT), shift);
    }
}

}  // namespace

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
    if (!rect || !detail::FindDC(dc)) return FALSE;
    RECT r = *rect;
    bool flat = flags & BF_FLAT, mono = flags & BF_MONO, soft = flags & BF_SOFT;
    COLORREF light = GetSysColor(COLOR_3DLIGHT), white = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);

    // 1. The outer ring, then the inner one just inside it.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        RingColors c = (edge & BDR_RAISEDOUTER) ? RingColors{soft ? white : light, dark} : RingColors{shadow, white};
        if (flat) c = {shadow, shadow};
        if (mono) c = {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
        DrawRing(dc, r, c, flags);
        Shrink(r, flags);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        RingColors c = (edge & BDR_RAISEDINNER) ? RingColors{soft ? light : white, shadow} : RingColors{dark, light};
        if (flat || mono) c = {GetSysColor(flat ? COLOR_BTNFACE : COLOR_WINDOW), GetSysColor(flat ? COLOR_BTNFACE : COLOR_WINDOW)};
        DrawRing(dc, r, c, flags);
        Shrink(r, flags);
    }

    // 2. The face, and the rectangle left inside.
    if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
        FillSolid(dc, r.left, r.top, r.right, r.bottom, GetSysColor((flat || mono) ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    if (!rect || !detail::FindDC(dc)) return FALSE;
    detail::Target t = detail::TargetOf(dc);
    if (!t || IsRectEmpty(rect)) return TRUE;
    auto invert = [&](int x, int y) {
        POINT p{t.origin.x + x, t.origin.y + y};
        if (PtInRect(&t.clip, p)) t.surface.Set(p.x, p.y, ~t.surface.Get(p.x, p.y) & 0xFFFFFF);
    };
    // A checkerboard on the outline: one pixel on, one off along every side.
    const RECT& r = *rect;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            bool outline = y == r.top || y == r.bottom - 1 || x == r.left || x == r.right - 1;
            if (outline && (x - r.left + y - r.top) % 2 == 0) invert(x, y);
        }
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
    if (!rect || !detail::FindDC(dc)) return FALSE;
    RECT face = *rect;
    bool pushed = state & DFCS_PUSHED;
    UINT edgeFlags = BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0);
    DrawEdge(dc, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, edgeFlags | (pushed ? 0 : BF_SOFT));
    switch (type) {
        case DFC_CAPTION: {
            const Glyph* g = &kClose;
            switch (state & 0xFF) {
                case DFCS_CAPTIONMIN: g = &kMinimise; break;
                case DFCS_CAPTIONMAX: g = &kMaximise; break;
                case DFCS_CAPTIONRESTORE: g = &kRestore; break;
                default: break;
            }
            DrawGlyphState(dc, face, *g, state);
            return TRUE;
        }
        case DFC_SCROLL:
            DrawGlyphState(dc, face, (state & 0xFF) == DFCS_SCROLLUP ? kArrowUp : kArrowDown, state);
            return TRUE;
        case DFC_BUTTON: return TRUE;
        default: return FALSE;
    }
}

}  // namespace plat
