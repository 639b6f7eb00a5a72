// An off-screen 24-bit bitmap whose pixel bytes can be read and written
// directly, selected into its own memory DC so that ordinary drawing calls
// can target it too. Rows are stored bottom-up, BytesPerScanLine apart, each
// pixel blue, green, red.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ScopedSelect.h"
#include "platform/gdi/StdPicture.h"

class cDIBSection {
  public:
    cDIBSection() = default;
    ~cDIBSection();
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // Draw through the drawing library instead of BitBlt. Survives Create,
    // not ClearUp.
    bool UseDrawDib() const { return static_cast<bool>(m_hDD); }
    void UseDrawDib(bool on);

    // Fills the header for lWidth x lHeight and makes the bitmap; the bits
    // address is kept. False (no bitmap) for a size that is not positive or
    // too large to address.
    bool CreateDIB(plat::HDC lHDC, int32_t lWidth, int32_t lHeight, plat::HBITMAP& hDib);
    // Creates the picture's size and copies the picture in.
    void CreateFromPicture(const plat::StdPicture& picThis);
    // Replaces whatever is held with a new lWidth x lHeight bitmap in a
    // memory DC of its own. False leaves the object empty.
    bool Create(int32_t lWidth, int32_t lHeight);

    int32_t BytesPerScanLine() const;
    int32_t Width() const { return m_tBI.bmiHeader.biWidth; }
    int32_t Height() const { return m_tBI.bmiHeader.biHeight; }
    // The 40-byte info header and its one zero colour entry.
    const plat::BITMAPINFO& Header() const { return m_tBI; }

    // Copies from lHDC at (lSrcLeft, lSrcTop) to (0, 0) of this bitmap; a
    // negative width or height means this bitmap's.
    void LoadPictureBlt(plat::HDC lHDC, int32_t lSrcLeft = 0, int32_t lSrcTop = 0,
                        int32_t lSrcWidth = -1, int32_t lSrcHeight = -1,
                        plat::DWORD eRop = plat::SRCCOPY);
    // Writes a bitmap file. Raises 17 when the file cannot be opened; false
    // when a write fails.
    bool SavePicture(const std::string& sFileName);
    // Draws onto lHDC; a negative width or height means this bitmap's. The
    // drawing library ignores eRop.
    void PaintPicture(plat::HDC lHDC, int32_t lDestLeft = 0, int32_t lDestTop = 0,
                      int32_t lDestWidth = -1, int32_t lDestHeight = -1, int32_t lSrcLeft = 0,
                      int32_t lSrcTop = 0, plat::DWORD eRop = plat::SRCCOPY);

    plat::HDC hdc() const { return m_hDC; }
    plat::HBITMAP hDib() const { return m_hDIb; }
    uint8_t* DIBSectionBitsPtr() const { return m_lPtr; }

    // Noise: grey (the same random byte in all three channels) or blue 0 with
    // random green and red.
    void RandomiseBits(bool bGray);
    void ClearUp();
    // A bilinear copy at the new size; nothing when it cannot be created.
    std::unique_ptr<cDIBSection> Resample(int32_t lNewHeight, int32_t lNewWidth) const;

  private:
    plat::HDC m_hDC;
    plat::HBITMAP m_hDIb;
    // The bitmap stays selected into m_hDC until ClearUp, which gives the DC
    // its own bitmap back before deleting either.
    std::optional<plat::ScopedSelect<plat::HBITMAP>> m_dibSelected;
    uint8_t* m_lPtr = nullptr;
    plat::HDRAWDIB m_hDD;
    plat::BITMAPINFO m_tBI{};
};
