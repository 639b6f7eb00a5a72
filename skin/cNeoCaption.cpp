// The colour effects. The DC operations copy the area into a 24-bit DIB
// section, change its pixel bytes in place and paint it back.
#include "skin/cNeoCaption.h"

#include <algorithm>
#include <cmath>

#include "gfx/cDIBSection.h"
#include "gfx/modHLS.h"

using namespace plat;

namespace {

// The RGB value of a colour or system-colour reference; -1 when it has none.
COLORREF Translated(COLORREF colour) {
    COLORREF rgb = 0;
    return OleTranslateColor(colour, HPALETTE(), &rgb) == 0 ? rgb : cSkinConfiguration::kNoColour;
}

// A parameter held to [lo, hi]; one that is not a number counts as 0.
float Within(float value, float lo, float hi) {
    return std::clamp(std::isnan(value) ? 0.0f : value, lo, hi);
}

int32_t ToByte(int32_t channel) {
    return std::clamp(channel, 0, 255);
}

// New hue and saturation, the colour's own lightness. Inside the ranges the
// conversion already stays within a byte; the ranges and the byte clamp keep
// it there for any input.
class Colourise {
  public:
    Colourise(float hue, float saturation)
        : m_fHue(Within(hue, -1.0f, 5.0f)), m_fSaturation(Within(saturation, 0.0f, 1.0f)) {}

    void operator()(int32_t& r, int32_t& g, int32_t& b) const {
        float h, s, l;
        modHLS::RgbToHls(r, g, b, h, s, l);
        modHLS::HlsToRgb(m_fHue, m_fSaturation, l, r, g, b);
        r = ToByte(r);
        g = ToByte(g);
        b = ToByte(b);
    }

  private:
    float m_fHue, m_fSaturation;
};

// Each channel scaled by 1 + its factor. Factors are held to -1..255, which
// changes no result: below -1 every channel is 0 already, above 255 every
// channel but 0 is 255 already. It keeps the product finite.
class AdjustRGB {
  public:
    AdjustRGB(float red, float green, float blue)
        : m_fRed(Within(red, -1.0f, 255.0f)),
          m_fGreen(Within(green, -1.0f, 255.0f)),
          m_fBlue(Within(blue, -1.0f, 255.0f)) {}

    void operator()(int32_t& r, int32_t& g, int32_t& b) const {
        r = Scaled(r, m_fRed);
        g = Scaled(g, m_fGreen);
        b = Scaled(b, m_fBlue);
    }

  private:
    static int32_t Scaled(int32_t channel, float factor) {
        const double scaled = (1.0 + static_cast<double>(factor)) * channel;
        return ToByte(static_cast<int32_t>(std::nearbyint(scaled)));
    }
    float m_fRed, m_fGreen, m_fBlue;
};

template <class Effect>
void RecolourColour(COLORREF& colour, COLORREF transparent, const Effect& effect) {
    const COLORREF rgb = Translated(colour);
    if (rgb == Translated(transparent)) return;
    int32_t r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    effect(r, g, b);
    colour = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
}

template <class Effect>
void RecolourDC(HDC hdc, int32_t width, int32_t height, COLORREF transparent,
                const Effect& effect) {
    // A DIB section of the area's size: nothing to do for a size no bitmap
    // can have.
    cDIBSection dib;
    if (!dib.Create(width, height)) return;

    // The area's pixels.
    dib.LoadPictureBlt(hdc, 0, 0, width, height, SRCCOPY);

    // The pixel value that stays: the see-through colour's bytes, which for
    // no colour (-1) are those of white.
    const COLORREF spared = Translated(transparent);
    const uint8_t sparedRed = GetRValue(spared);
    const uint8_t sparedGreen = GetGValue(spared);
    const uint8_t sparedBlue = GetBValue(spared);

    // Every other pixel, in place: blue, green, red.
    uint8_t* const bits = dib.DIBSectionBitsPtr();
    const int32_t stride = dib.BytesPerScanLine();
    for (int32_t y = 0; y < dib.Height(); ++y) {
        uint8_t* pixel = bits + static_cast<ptrdiff_t>(y) * stride;
        for (int32_t x = 0; x < dib.Width(); ++x, pixel += 3) {
            if (pixel[2] == sparedRed && pixel[1] == sparedGreen && pixel[0] == sparedBlue)
                continue;
            int32_t r = pixel[2], g = pixel[1], b = pixel[0];
            effect(r, g, b);
            pixel[0] = static_cast<uint8_t>(b);
            pixel[1] = static_cast<uint8_t>(g);
            pixel[2] = static_cast<uint8_t>(r);
        }
    }

    // Back into the device context.
    dib.PaintPicture(hdc, 0, 0, -1, -1, 0, 0, SRCCOPY);
}

}  // namespace

void cNeoCaption::ColouriseColour(COLORREF& oColour, float Hue, float Saturation) const {
    RecolourColour(oColour, m_oTransparentColor, Colourise(Hue, Saturation));
}

void cNeoCaption::ColouriseDC(HDC lHDC, int32_t lWidth, int32_t lHeight, float Hue,
                              float Saturation) const {
    RecolourDC(lHDC, lWidth, lHeight, m_oTransparentColor, Colourise(Hue, Saturation));
}

void cNeoCaption::AdjustRGBColour(COLORREF& oColour, float PercentRed, float PercentGreen,
                                  float PercentBlue) const {
    RecolourColour(oColour, m_oTransparentColor, AdjustRGB(PercentRed, PercentGreen, PercentBlue));
}

void cNeoCaption::AdjustRGBDC(HDC lHDC, int32_t lWidth, int32_t lHeight, float PercentRed,
                              float PercentGreen, float PercentBlue) const {
    RecolourDC(lHDC, lWidth, lHeight, m_oTransparentColor,
               AdjustRGB(PercentRed, PercentGreen, PercentBlue));
}
