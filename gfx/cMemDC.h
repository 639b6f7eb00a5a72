// An off-screen drawing surface in the screen's pixel format: a memory DC
// with a compatible bitmap selected. It only grows: asking for a smaller
// size keeps the larger bitmap, so painters reuse one surface for every
// repaint.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ScopedSelect.h"
#include "platform/gdi/StdPicture.h"

class cMemDC {
  public:
    cMemDC() = default;
    ~cMemDC();
    cMemDC(const cMemDC&) = delete;
    cMemDC& operator=(const cMemDC&) = delete;

    // Grows the surface to the picture's size and copies the picture to its
    // top-left corner.
    void CreateFromPicture(const plat::StdPicture& picture);

    plat::HDC hdc() const { return m_hDC; }

    // A larger value rebuilds the surface (contents lost) keeping the other
    // dimension; anything else changes nothing.
    void Width(int32_t value);
    int32_t Width() const { return m_lWidth; }
    void Height(int32_t value);
    int32_t Height() const { return m_lHeight; }

  private:
    void Rebuild(int32_t w, int32_t h);
    void Release();

    plat::HDC m_hDC;
    plat::HBITMAP m_hBmp;
    // The bitmap stays selected for as long as the surface lives; Release
    // gives the DC its own bitmap back before deleting either.
    std::optional<plat::ScopedSelect<plat::HBITMAP>> m_bmpSelected;
    int32_t m_lWidth = 0;
    int32_t m_lHeight = 0;
};
