// The HLS colour model: conversions between red/green/blue bytes and hue,
// lightness, saturation. Hue is in sextants (red 0, yellow 1, green 2, cyan 3,
// blue 4, magenta 5) and is not wrapped: between magenta and red it runs from
// -1 to 0. Saturation and lightness lie in 0..1.
#pragma once

#include <cstdint>

namespace modHLS {

void RgbToHls(int32_t r, int32_t g, int32_t b, float& h, float& s, float& l);

// Channels are rounded half-to-even and not clamped: callers keep s and l in
// 0..1.
void HlsToRgb(float h, float s, float l, int32_t& r, int32_t& g, int32_t& b);

float Maximum3(float a, float b, float c);
float Minimum3(float a, float b, float c);

}  // namespace modHLS
