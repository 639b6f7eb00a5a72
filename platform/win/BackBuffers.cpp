// Each top-level window's back buffer: memory of the window's own, or memory
// a host lends so that presenting costs no copy.
#include <algorithm>
#include <cstring>

#include "platform/win/Host.h"
#include "platform/win/WindowSystem.h"

namespace plat {

using detail::Surface;
using detail::WindowRecord;
using detail::WindowSystem;

namespace {

// Copies the rows that both surfaces hold, as far as both are wide.
void CopyOverlap(const Surface& from, const Surface& to) {
    int keepW = std::min(from.width, to.width), keepH = std::min(from.height, to.height);
    for (int y = 0; y < keepH; ++y) std::memcpy(to.Row(y), from.Row(y), static_cast<size_t>(keepW) * 4);
}

Surface OwnSurface(WindowRecord& w) {
    return Surface{reinterpret_cast<uint8_t*>(w.buffer.data()), w.bufferWidth, w.bufferHeight, w.bufferWidth * 4, 4, false};
}

Surface LentSurface(const WindowRecord& w) {
    return Surface{w.lentBits, w.lentWidth, w.lentHeight, w.lentStride, 4, false};
}

// Back to memory of the window's own, with the pixels drawn so far.
void TakeBackLentMemory(WindowRecord& w) {
    if (!w.lentBits) return;
    w.buffer.assign(static_cast<size_t>(w.lentWidth) * w.lentHeight, 0);
    w.bufferWidth = w.lentWidth;
    w.bufferHeight = w.lentHeight;
    CopyOverlap(LentSurface(w), OwnSurface(w));
    w.lentBits = nullptr;
    w.lentStride = w.lentWidth = w.lentHeight = 0;
}

}  // namespace

void LendBackBuffer(HWND topLevel, uint8_t* bits, int stride, int width, int height) {
    auto* w = WindowSystem::Get().Find(topLevel);
    if (!w || !bits || width <= 0 || height <= 0 || stride < width * 4) return;
    if (w->lentBits == bits && w->lentStride == stride && w->lentWidth == width && w->lentHeight == height) return;
    TakeBackLentMemory(*w);
    Surface lent{bits, width, height, stride, 4, false};
    if (!w->buffer.empty()) CopyOverlap(OwnSurface(*w), lent);
    std::vector<uint32_t>().swap(w->buffer);
    w->bufferWidth = w->bufferHeight = 0;
    w->lentBits = bits;
    w->lentStride = stride;
    w->lentWidth = width;
    w->lentHeight = height;
}

void RevokeBackBuffer(HWND topLevel) {
    if (auto* w = WindowSystem::Get().Find(topLevel)) TakeBackLentMemory(*w);
}

namespace detail {

Surface BackBuffer(HWND topLevel) {
    auto* w = WindowSystem::Get().Find(topLevel);
    if (!w) return {};
    int width = w->windowRect.Width(), height = w->windowRect.Height();
    if (width <= 0 || height <= 0) return {};
    if (w->lentBits) {
        if (w->lentWidth == width && w->lentHeight == height) return LentSurface(*w);
        // The window changed size before the host lent memory of the new size.
        TakeBackLentMemory(*w);
    }
    if (w->bufferWidth != width || w->bufferHeight != height) {
        // Keep what still fits; the rest is painted again anyway.
        std::vector<uint32_t> resized(static_cast<size_t>(width) * height, 0);
        Surface grown{reinterpret_cast<uint8_t*>(resized.data()), width, height, width * 4, 4, false};
        if (!w->buffer.empty()) CopyOverlap(OwnSurface(*w), grown);
        w->buffer = std::move(resized);
        w->bufferWidth = width;
        w->bufferHeight = height;
    }
    return OwnSurface(*w);
}

}  // namespace detail
}  // namespace plat
