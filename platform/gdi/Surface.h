// A view of pixel memory that drawing code writes into: a window's 32-bit
// back buffer, a 32-bit compatible bitmap, or a 24-bit bottom-up DIB
// section. Both formats keep blue, green, red in that byte order.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/shell/BaseTypes.h"

namespace plat::detail {

struct Surface {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;         // bytes per row
    int bytesPerPixel = 4;  // 4 or 3
    bool bottomUp = false;  // the first row in memory is the bottom one

    explicit operator bool() const { return bits != nullptr && width > 0 && height > 0; }

    uint8_t* Row(int y) const { return bits + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride; }
    uint8_t* At(int x, int y) const { return Row(y) + x * bytesPerPixel; }

    // Colours are 0x00BBGGRR.
    COLORREF Get(int x, int y) const {
        const uint8_t* p = At(x, y);
        return static_cast<COLORREF>(p[2]) | (static_cast<COLORREF>(p[1]) << 8) | (static_cast<COLORREF>(p[0]) << 16);
    }
    void Set(int x, int y, COLORREF c) const {
        uint8_t* p = At(x, y);
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
        if (bytesPerPixel == 4) p[3] = 0;
    }
    // Fills [left, right) x [top, bottom), which must lie inside the surface.
    void Fill(const RECT& r, COLORREF c) const {
        if (r.right <= r.left || r.bottom <= r.top) return;
        const uint32_t packed = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        // The first row pixel by pixel, the others copied from it: block
        // copies are several times faster than the pixel loop on big areas
        // (backgrounds, the first paint of a window).
        for (int x = r.left; x < r.right; ++x) {
            if (bytesPerPixel == 4)
                std::memcpy(At(x, r.top), &packed, 4);
            else
                Set(x, r.top, c);
        }
        const size_t rowBytes = static_cast<size_t>(r.right - r.left) * bytesPerPixel;
        for (int y = r.top + 1; y < r.bottom; ++y) std::memcpy(At(r.left, y), At(r.left, r.top), rowBytes);
    }
    // Mixes c over the pixel with coverage 0..255 (anti-aliased text).
    void Blend(int x, int y, COLORREF c, unsigned coverage) const {
        uint8_t* p = At(x, y);
        auto mix = [coverage](unsigned dst, unsigned src) {
            return static_cast<uint8_t>((src * coverage + dst * (255 - coverage) + 127) / 255);
        };
        p[0] = mix(p[0], (c >> 16) & 0xFF);
        p[1] = mix(p[1], (c >> 8) & 0xFF);
        p[2] = mix(p[2], c & 0xFF);
    }
};

}  // namespace plat::detail
