// The growing memory DC.
#include "gfx/cMemDC.h"

using namespace plat;

cMemDC::~cMemDC() {
    Release();
}

void cMemDC::Release() {
    m_bmpSelected.reset();
    if (m_hBmp) DeleteObject(m_hBmp);
    m_hBmp = HBITMAP();
    m_lWidth = 0;
    m_lHeight = 0;
    if (m_hDC) DeleteDC(m_hDC);
    m_hDC = HDC();
}

void cMemDC::Rebuild(int32_t w, int32_t h) {
    // 1. Drop the old surface.
    Release();
    // 2. A memory DC and a bitmap, both compatible with the display. A
    // surface without area (the first of the two rebuilds when Width is set
    // before Height) holds no bitmap: its DC draws nothing until it grows.
    const HDC display = CreateDC("DISPLAY", "", "", nullptr);
    m_hDC = CreateCompatibleDC(display);
    bool selected = false;
    if (m_hDC && w > 0 && h > 0) {
        m_hBmp = CreateCompatibleBitmap(display, w, h);
        if (m_hBmp) {
            m_bmpSelected.emplace(m_hDC, m_hBmp);
            selected = GetCurrentObject(m_hDC, OBJ_BITMAP).value == m_hBmp.value;
        }
    } else if (m_hDC) {
        selected = true;
    }
    // 3. Keep the size only when the bitmap went in.
    if (selected) {
        m_lWidth = w;
        m_lHeight = h;
    } else {
        Release();
    }
    // 4. The display DC was only needed for compatibility.
    if (display) DeleteDC(display);
}

void cMemDC::Width(int32_t value) {
    if (value > m_lWidth) Rebuild(value, m_lHeight);
}

void cMemDC::Height(int32_t value) {
    if (value > m_lHeight) Rebuild(m_lWidth, value);
}

void cMemDC::CreateFromPicture(const StdPicture& picture) {
    BITMAP info;
    if (GetObject(picture.Handle(), sizeof info, &info) == 0) return;
    Width(info.bmWidth);
    Height(info.bmHeight);

    const HDC display = CreateDC("DISPLAY", "", "", nullptr);
    const HDC source = CreateCompatibleDC(display);
    {
        ScopedSelect selected(source, picture.Handle());
        BitBlt(m_hDC, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    }
    DeleteDC(source);
    if (display) DeleteDC(display);
}
