// The painter of a skinned window frame. So far it holds the colour effects:
// giving a colour, or every pixel of an area of a device context, a new hue
// and saturation while keeping its lightness (Colourise), or scaling its red,
// green and blue channels each by its own factor (AdjustRGB). The skin's
// see-through colour is never changed.
#pragma once

#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "skin/cSkinConfiguration.h"

class cNeoCaption {
  public:
    // Colour effects. Colours may be system-colour references; a changed
    // colour comes back as plain RGB. Hue runs from -1 to 5 (red 0, green 2,
    // blue 4) and Saturation from 0 to 1: values outside are held to those
    // ranges (one that is not a number counts as 0), so every channel stays a
    // byte.
    void ColouriseColour(plat::COLORREF& oColour, float Hue, float Saturation) const;
    // Recolours the area (0, 0)-(lWidth, lHeight) of lHDC, which must hold at
    // least that much. Pixels of the see-through colour stay; with none, pure
    // white pixels stay. A size no bitmap can have changes nothing.
    void ColouriseDC(plat::HDC lHDC, int32_t lWidth, int32_t lHeight, float Hue,
                     float Saturation) const;
    // Each channel c becomes (1 + its factor) x c, rounded half to even and
    // held to 0..255: 0 leaves it, 0.25 raises it by a quarter, -1 removes it.
    // A factor that is not a number counts as 0.
    void AdjustRGBColour(plat::COLORREF& oColour, float PercentRed, float PercentGreen,
                         float PercentBlue) const;
    void AdjustRGBDC(plat::HDC lHDC, int32_t lWidth, int32_t lHeight, float PercentRed,
                     float PercentGreen, float PercentBlue) const;

    // The skin's see-through colour as the painter holds it
    // (cSkinConfiguration::kNoColour when the skin names none). Taking a skin
    // sets it.
    plat::COLORREF TransparentColor() const { return m_oTransparentColor; }
    void TransparentColor(plat::COLORREF value) { m_oTransparentColor = value; }

    // Still to come with the frame painter: attaching to a window with a skin
    // record and detaching, painting caption, title, control buttons, menu bar
    // and borders, hit-testing and the button presses, and the effects on a
    // whole skin (ColouriseSkin, AdjustRGBSkin: the painter's six colours and
    // its two bitmaps).

  private:
    plat::COLORREF m_oTransparentColor = cSkinConfiguration::kNoColour;
};
