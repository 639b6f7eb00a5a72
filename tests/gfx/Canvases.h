// Memory DCs with bitmaps of their own for tests that draw and read pixels;
// everything made is freed with the Canvases (before the platform is reset).
#pragma once

#include <utility>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace gfxtest {

class Canvases {
  public:
    Canvases() = default;
    Canvases(const Canvases&) = delete;
    Canvases& operator=(const Canvases&) = delete;
    ~Canvases() { FreeAll(); }

    // A memory DC holding a new w x h compatible bitmap.
    plat::HDC Make(int w, int h) {
        const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
        const plat::HBITMAP bitmap = plat::CreateCompatibleBitmap(dc, w, h);
        plat::SelectObject(dc, bitmap);
        made_.push_back({dc, bitmap});
        return dc;
    }

    void FreeAll() {
        for (auto [dc, bitmap] : made_) {
            plat::DeleteDC(dc);
            plat::DeleteObject(bitmap);
        }
        made_.clear();
    }

  private:
    std::vector<std::pair<plat::HDC, plat::HBITMAP>> made_;
};

}  // namespace gfxtest
