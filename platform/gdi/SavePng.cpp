#include "platform/gdi/SavePng.h"

#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "platform/shell/PngWriter.h"

namespace plat {

namespace {

bool WriteArea(const detail::Surface& surface, const RECT& area, const std::string& path) {
    if (!surface || area.right <= area.left || area.bottom <= area.top) return false;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = surface.Get(x, y);
            rgb.push_back(GetRValue(c));
            rgb.push_back(GetGValue(c));
            rgb.push_back(GetBValue(c));
        }
    return WritePngRgb(path, width, height, rgb);
}

}  // namespace

bool SavePng(HDC dc, const std::string& path) {
    const detail::Target target = detail::TargetOf(dc);
    if (!target) return false;
    return WriteArea(target.surface, target.clip, path);
}

bool SavePng(HBITMAP bitmap, const std::string& path) {
    detail::BitmapObject* object = detail::FindBitmap(bitmap);
    if (object == nullptr) return false;
    const detail::Surface surface = object->View();
    return WriteArea(surface, RECT{0, 0, surface.width, surface.height}, path);
}

}  // namespace plat
