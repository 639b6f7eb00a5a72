// Copying pixels between DCs (with raster operations and stretching), the
// drawing library, and single pixels.
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/gdi/GdiObjects.h"

namespace plat {

using detail::Surface;
using detail::Target;

namespace {

bool UsesSource(DWORD rop) {
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}
bool UsesPattern(DWORD rop) { return rop == PATCOPY || rop == PATINVERT; }
bool KnownRop(DWORD rop) {
    return UsesSource(rop) || UsesPattern(rop) || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

// Colours here are 0x00RRGGBB-free: only the 24 colour bits matter and the
// operations are bitwise, so the byte order does not.
uint32_t Apply(DWORD rop, uint32_t dst, uint32_t src, uint32_t pattern) {
    switch (rop) {
        case SRCCOPY: return src;
        case SRCPAINT: return dst | src;
        case SRCAND: return dst & src;
        case SRCINVERT: return dst ^ src;
        case NOTSRCCOPY: return ~src & 0xFFFFFF;
        case PATCOPY: return pattern;
        case PATINVERT: return dst ^ pattern;
        case DSTINVERT: return ~dst & 0xFFFFFF;
        case BLACKNESS: return 0;
        case WHITENESS: return 0xFFFFFF;
        default: return dst;
    }
}

uint32_t Read(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }
void Write(uint8_t* p, uint32_t c, int bytesPerPixel) {
    p[0] = static_cast<uint8_t>(c);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c >> 16);
    if (bytesPerPixel == 4) p[3] = 0;
}

// The pattern colour as stored bytes (blue first).
uint32_t BrushBytes(HDC dc) {
    auto* d = detail::FindDC(dc);
    auto* o = d ? detail::FindObject(ToGdiObj(d->state.brush)) : nullptr;
    COLORREF c = o ? detail::Resolve(o->brush.color) : 0;
    return GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16);
}

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return {};
    return r;
}

std::unordered_set<int32_t>& DrawDibHandles() {
    static std::unordered_set<int32_t> handles;
    return handles;
}

// Copies a w x h block; the source is copied out first when it shares
// memory with the destination, so overlapping blits behave.
void CopyBlock(const Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h, DWORD rop,
               uint32_t pattern) {
    Surface from = src;
    std::vector<uint8_t> copy;
    if (src.bits == dst.bits && UsesSource(rop)) {
        copy.resize(static_cast<size_t>(w) * h * src.bytesPerPixel);
        for (int y = 0; y < h; ++y)
            std::memcpy(&copy[static_cast<size_t>(y) * w * src.bytesPerPixel], src.At(sx, sy + y),
                        static_cast<size_t>(w) * src.bytesPerPixel);
        from = Surface{copy.data(), w, h, w * src.bytesPerPixel, src.bytesPerPixel, false};
        sx = sy = 0;
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* out = dst.At(dx, dy + y);
        if (rop == SRCCOPY && from.bytesPerPixel == dst.bytesPerPixel) {
            std::memcpy(out, from.At(sx, sy + y), static_cast<size_t>(w) * dst.bytesPerPixel);
            continue;
        }
        const uint8_t* in = UsesSource(rop) ? from.At(sx, sy + y) : nullptr;
        for (int x = 0; x < w; ++x) {
            uint32_t s = in ? Read(in + x * from.bytesPerPixel) : 0;
            uint8_t* p = out + x * dst.bytesPerPixel;
            Write(p, Apply(rop, Read(p), s, pattern), dst.bytesPerPixel);
        }
    }
}

// Nearest-neighbour scaling of the source rectangle onto the destination
// rectangle (both in surface pixels), clipped to the destination clip and
// the source surface.
void StretchBlock(const Target& d, RECT destRect, const Surface& src, RECT srcRect, DWORD rop, uint32_t pattern) {
    RECT visible = Intersect(destRect, d.clip);
    int dw = destRect.Width(), dh = destRect.Height(), sw = srcRect.Width(), sh = srcRect.Height();
    for (int y = visible.top; y < visible.bottom; ++y) {
        int sy = srcRect.top + static_cast<int>((static_cast<int64_t>(y - destRect.top) * sh) / dh);
        if (sy < 0 || sy >= src.height) continue;
        for (int x = visible.left; x < visible.right; ++x) {
            int sx = srcRect.left + static_cast<int>((static_cast<int64_t>(x - destRect.left) * sw) / dw);
            if (sx < 0 || sx >= src.width) continue;
            uint8_t* p = d.surface.At(x, y);
            Write(p, Apply(rop, Read(p), Read(src.At(sx, sy)), pattern), d.surface.bytesPerPixel);
        }
    }
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    if (!detail::FindDC(dest) || width < 0 || height < 0 || !KnownRop(rop)) return FALSE;
    bool withSource = UsesSource(rop);
    if (withSource && !detail::FindDC(src)) return FALSE;
    Target d = detail::TargetOf(dest);
    if (!d) return TRUE;  // nothing of the destination is visible

    // 1. The destination rectangle on the surface, clipped.
    RECT wanted{d.origin.x + x, d.origin.y + y, d.origin.x + x + width, d.origin.y + y + height};
    RECT area = Intersect(wanted, d.clip);
    if (area.right <= area.left) return TRUE;
    if (!withSource) {
        CopyBlock(d.surface, area.left, area.top, d.surface, 0, 0, area.Width(), area.Height(), rop,
                  UsesPattern(rop) ? BrushBytes(dest) : 0);
        return TRUE;
    }

    // 2. The matching source rectangle, clipped to the source's pixels.
    Target s = detail::TargetOf(src);
    if (!s.surface) return TRUE;
    int sx = s.origin.x + srcX + (area.left - wanted.left);
    int sy = s.origin.y + srcY + (area.top - wanted.top);
    RECT source = Intersect({sx, sy, sx + area.Width(), sy + area.Height()}, {0, 0, s.surface.width, s.surface.height});
    if (source.right <= source.left) return TRUE;
    area.left += source.left - sx;
    area.top += source.top - sy;
    CopyBlock(d.surface, area.left, area.top, s.surface, source.left, source.top, source.Width(), source.Height(),
              rop, 0);
    return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
    if (width == srcWidth && height == srcHeight) return BitBlt(dest, x, y, width, height, src, srcX, srcY, rop);
    if (!detail::FindDC(dest) || !KnownRop(rop) || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    if (UsesSource(rop) && !detail::FindDC(src)) return FALSE;
    Target d = detail::TargetOf(dest);
    if (!d) return TRUE;
    Target s = detail::TargetOf(src);
    if (!s.surface) return TRUE;
    RECT destRect{d.origin.x + x, d.origin.y + y, d.origin.x + x + width, d.origin.y + y + height};
    RECT srcRect{s.origin.x + srcX, s.origin.y + srcY, s.origin.x + srcX + srcWidth, s.origin.y + srcY + srcHeight};
    StretchBlock(d, destRect, s.surface, srcRect, rop, BrushBytes(dest));
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (UsesSource(rop)) return FALSE;
    return BitBlt(dc, x, y, width, height, nullptr, 0, 0, rop);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    Target t = detail::TargetOf(dc);
    POINT p{t.origin.x + x, t.origin.y + y};
    if (!t || !PtInRect(&t.clip, p)) return CLR_INVALID;
    return t.surface.Get(p.x, p.y);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    Target t = detail::TargetOf(dc);
    POINT p{t.origin.x + x, t.origin.y + y};
    if (!t || !PtInRect(&t.clip, p)) return CLR_INVALID;
    COLORREF c = detail::Resolve(color);
    t.surface.Set(p.x, p.y, c);
    return c;
}

HDRAWDIB DrawDibOpen() {
    static int32_t next = 1;
    HDRAWDIB h(next++);
    DrawDibHandles().insert(h.value);
    return h;
}

BOOL DrawDibClose(HDRAWDIB dd) { return DrawDibHandles().erase(dd.value) ? TRUE : FALSE; }

BOOL DrawDibDraw(HDRAWDIB dd, HDC dc, int x, int y, int width, int height, const BITMAPINFOHEADER* header,
                 const void* bits, int srcX, int srcY, int srcWidth, int srcHeight, UINT /*flags*/) {
    if (!DrawDibHandles().count(dd.value) || !header || !bits || !detail::FindDC(dc)) return FALSE;
    if (header->biCompression != BI_RGB || (header->biBitCount != 24 && header->biBitCount != 32)) return FALSE;
    int bpp = header->biBitCount / 8;
    int w = header->biWidth, h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    if (w <= 0 || h <= 0) return FALSE;
    Surface src{static_cast<uint8_t*>(const_cast<void*>(bits)), w, h, (w * bpp + 3) & ~3, bpp, header->biHeight > 0};
    if (srcWidth < 0) srcWidth = w;
    if (srcHeight < 0) srcHeight = h;
    if (width < 0) width = srcWidth;
    if (height < 0) height = srcHeight;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
    Target d = detail::TargetOf(dc);
    if (!d) return TRUE;
    RECT destRect{d.origin.x + x, d.origin.y + y, d.origin.x + x + width, d.origin.y + y + height};
    StretchBlock(d, destRect, src, {srcX, srcY, srcX + srcWidth, srcY + srcHeight}, SRCCOPY, 0);
    return TRUE;
}

}  // namespace plat
