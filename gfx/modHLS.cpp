// RGB <-> HLS in single precision, rounding back to bytes half-to-even.
#include "gfx/modHLS.h"

#include <cmath>

namespace modHLS {

float Maximum3(float a, float b, float c) {
    float m = a > b ? a : b;
    return m > c ? m : c;
}

float Minimum3(float a, float b, float c) {
    float m = a < b ? a : b;
    return m < c ? m : c;
}

void RgbToHls(int32_t r, int32_t g, int32_t b, float& h, float& s, float& l) {
    const float red = static_cast<float>(r) / 255.0f;
    const float green = static_cast<float>(g) / 255.0f;
    const float blue = static_cast<float>(b) / 255.0f;
    const float max = Maximum3(red, green, blue);
    const float min = Minimum3(red, green, blue);
    l = (max + min) / 2.0f;
    if (max == min) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    const float d = max - min;
    s = l <= 0.5f ? d / (max + min) : d / (2.0f - max - min);
    // Red is tested first, so a tie between red and blue (magenta) lands in
    // the sextant below red: -1.
    if (red == max)
        h = (green - blue) / d;
    else if (green == max)
        h = 2.0f + (blue - red) / d;
    else
        h = 4.0f + (red - green) / d;
}

void HlsToRgb(float h, float s, float l, int32_t& r, int32_t& g, int32_t& b) {
    float red, green, blue;
    if (s == 0.0f) {
        red = green = blue = l;
    } else {
        const float m1 = l <= 0.5f ? (1.0f - s) * l : l - (1.0f - l) * s;
        const float m2 = 2.0f * l - m1;
        const float span = m2 - m1;
        if (h < 1.0f) {
            red = m2;
            if (h < 0.0f) {
                green = m1;
                blue = m1 - span * h;
            } else {
                blue = m1;
                green = m1 + span * h;
            }
        } else if (h < 3.0f) {
            green = m2;
            if (h < 2.0f) {
                blue = m1;
                red = m1 - span * (h - 2.0f);
            } else {
                red = m1;
                blue = m1 + span * (h - 2.0f);
            }
        } else {
            blue = m2;
            if (h < 4.0f) {
                red = m1;
                green = m1 - span * (h - 4.0f);
            } else {
                green = m1;
                red = m1 + span * (h - 4.0f);
            }
        }
    }
    r = static_cast<int32_t>(std::nearbyint(red * 255.0f));
    g = static_cast<int32_t>(std::nearbyint(green * 255.0f));
    b = static_cast<int32_t>(std::nearbyint(blue * 255.0f));
}

}  // namespace modHLS
