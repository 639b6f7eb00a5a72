#include "platform/controls/ScrollBarLook.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/ScopedSelect.h"

namespace plat {

ScrollBarLook::ScrollBarLook(const RECT& bar, int min, int max, int value, int page)
    : min_(min), max_(max), value_(value) {
    const int width = bar.Width(), height = bar.Height();
    // 1. Square arrows at both ends, sharing the bar's height when it is
    //    too short for two squares; the track between them.
    const int arrow = std::min(width, height / 2);
    up_ = {bar.left, bar.top, bar.right, bar.top + arrow};
    down_ = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    track_ = {bar.left, bar.top + arrow, bar.right, bar.bottom - arrow};

    // 2. The thumb's length: the bar's width, or the page's share of the
    //    track. A track too short for it shows no thumb.
    const int trackLength = track_.Height();
    int thumbLength = width;
    if (page > 0) {
        const long long range = std::llabs(static_cast<long long>(max) - min) + page;
        thumbLength = std::max<int>(
            kMinThumb, static_cast<int>(trackLength * static_cast<long long>(page) / range));
    }
    const int span = trackLength - thumbLength;
    if (span < 0 || width <= 0) return;

    // 3. Its place: the value's share of the way from Min to Max, to the
    //    nearest pixel.
    int offset = 0;
    if (max != min) {
        const double exact = static_cast<double>(value - min) * span / (max - min);
        offset = static_cast<int>(std::nearbyint(exact));
    }
    thumb_ = {bar.left, track_.top + offset, bar.right, track_.top + offset + thumbLength};
}

void ScrollBarLook::MoveThumbTo(int top) {
    if (!HasThumb()) return;
    const int length = thumb_.Height();
    const int offset = std::clamp(top - static_cast<int>(track_.top), 0,
                                  static_cast<int>(track_.Height()) - length);
    thumb_.top = track_.top + offset;
    thumb_.bottom = thumb_.top + length;
}

ScrollBarLook::Part ScrollBarLook::PartAt(POINT p) const {
    if (PtInRect(&up_, p)) return Part::UpArrow;
    if (PtInRect(&down_, p)) return Part::DownArrow;
    if (!PtInRect(&track_, p)) return Part::None;
    if (PtInRect(&thumb_, p)) return Part::Thumb;
    const int split = HasThumb() ? thumb_.top : (track_.top + track_.bottom) / 2;
    return p.y < split ? Part::PageUp : Part::PageDown;
}

int ScrollBarLook::ValueAtThumbTop(int top) const {
    const int span = track_.Height() - thumb_.Height();
    if (!HasThumb() || span <= 0) return value_;
    const int offset = std::clamp(top - static_cast<int>(track_.top), 0, span);
    const double exact = static_cast<double>(offset) * (max_ - min_) / span;
    return min_ + static_cast<int>(std::nearbyint(exact));
}

void ScrollBarLook::Paint(HDC dc, const RECT& damage, bool enabled, Part pushed) const {
    const UINT inactive = enabled ? 0 : DFCS_INACTIVE;

    // 1. The arrows; a held one is pressed flat.
    const UINT held = DFCS_PUSHED | DFCS_FLAT;
    RECT up = up_, down = down_;
    DrawFrameControl(dc, &up, DFC_SCROLL,
                     DFCS_SCROLLUP | inactive | (pushed == Part::UpArrow ? held : 0));
    DrawFrameControl(dc, &down, DFC_SCROLL,
                     DFCS_SCROLLDOWN | inactive | (pushed == Part::DownArrow ? held : 0));

    // 2. The track, and a held page in the dark shadow colour: from the
    //    thumb to the arrow on its side, or half the track without a thumb.
    PaintTrack(dc, damage);
    const int splitTop = HasThumb() ? thumb_.top : (track_.top + track_.bottom) / 2;
    const int splitBottom = HasThumb() ? thumb_.bottom : splitTop;
    if (pushed == Part::PageUp) {
        RECT page{track_.left, track_.top, track_.right, splitTop};
        FillRect(dc, &page, GetSysColorBrush(COLOR_3DDKSHADOW));
    } else if (pushed == Part::PageDown) {
        RECT page{track_.left, splitBottom, track_.right, track_.bottom};
        FillRect(dc, &page, GetSysColorBrush(COLOR_3DDKSHADOW));
    }

    // 3. The thumb, a raised button.
    if (enabled && HasThumb()) {
        RECT thumb = thumb_;
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// The classic track: a checkerboard of button face and highlight. It is
// drawn off-screen in one piece and copied at once: pixel by pixel on the
// window it cost more than the rest of the main window's first paint.
void ScrollBarLook::PaintTrack(HDC dc, const RECT& damage) const {
    RECT area;
    if (!IntersectRect(&area, &track_, &damage)) return;
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP checkers = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!checkers) return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y) {
        auto* pixel = static_cast<uint8_t*>(bits) + static_cast<ptrdiff_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x, pixel += 3) {
            // Light where the DC's coordinates add up to an even number.
            COLORREF c = ((area.left + x + area.top + y) & 1) ? face : light;
            pixel[0] = GetBValue(c);
            pixel[1] = GetGValue(c);
            pixel[2] = GetRValue(c);
        }
    }
    HDC memory = CreateCompatibleDC(dc);
    {
        ScopedSelect selected(memory, checkers);
        BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
    DeleteObject(checkers);
}

}  // namespace plat
