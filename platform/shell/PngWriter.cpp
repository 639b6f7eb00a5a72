// PNG writing through libpng's simplified writer.
#include "platform/shell/PngWriter.h"

#include <png.h>

#include <vector>

#include "platform/gdi/GdiObjects.h"

namespace plat {

namespace {

bool WriteArea(const detail::Surface& surface, const RECT& area, const std::string& path) {
    if (!surface || area.right <= area.left || area.bottom <= area.top) return false;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;

    std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
    png_byte* out = rgb.data();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = surface.Get(x, y);
            *out++ = GetRValue(c);
            *out++ = GetGValue(c);
            *out++ = GetBValue(c);
        }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr);
    png_image_free(&image);
    return ok != 0;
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
