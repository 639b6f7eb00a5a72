// The HLS colour model: known colours both ways, half-to-even rounding, both
// lightness branches, and an exact round trip over the whole RGB cube.
#include <gtest/gtest.h>

#include "gfx/modHLS.h"

namespace {

TEST(modHLS, RgbToHlsOfKnownColours) {
    struct {
        int r, g, b;
        float h, s, l;
    } cases[] = {
        {255, 0, 0, 0, 1, 0.5f},
        {255, 255, 0, 1, 1, 0.5f},
        {0, 255, 0, 2, 1, 0.5f},
        {0, 255, 255, 3, 1, 0.5f},
        {0, 0, 255, 4, 1, 0.5f},
        {255, 0, 255, -1, 1, 0.5f},                    // red is the maximum and is tested first
        {200, 100, 50, 1.0f / 3, 0.6f, 125.0f / 255},  // lightness below one half
        {255, 128, 128, 0, 1, 383.0f / 510},           // and above
        {128, 128, 128, 0, 0, 128.0f / 255},           // any grey: no hue, no saturation
        {0, 0, 0, 0, 0, 0},
        {255, 255, 255, 0, 0, 1},
    };
    for (const auto& c : cases) {
        float h = -9, s = -9, l = -9;
        modHLS::RgbToHls(c.r, c.g, c.b, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-6) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(s, c.s, 1e-6) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(l, c.l, 1e-6) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(modHLS, HlsToRgbOfKnownTriples) {
    struct {
        float h, s, l;
        int r, g, b;
    } cases[] = {
        {0, 1, 0.5f, 255, 0, 0},
        {4, 1, 0.5f, 0, 0, 255},
        // Half channels (127.5) round to the even 128, in every sextant.
        {-0.5f, 1, 0.5f, 255, 0, 128},
        {1.5f, 1, 0.5f, 128, 255, 0},
        {2.5f, 1, 0.5f, 0, 255, 128},
        {3.5f, 1, 0.5f, 0, 128, 255},
        {4.5f, 1, 0.5f, 128, 0, 255},
        // 2.5 rounds down to the even 2.
        {0, 0, 2.5f / 255, 2, 2, 2},
        // Lightness above one half: m1 = l - (1 - l) s.
        {0, 1, 0.75f, 255, 128, 128},
        {0, 0.5f, 0.75f, 223, 159, 159},
        {3, 1, 0, 0, 0, 0},
        {2, 0, 1, 255, 255, 255},
    };
    for (const auto& c : cases) {
        int32_t r = -1, g = -1, b = -1;
        modHLS::HlsToRgb(c.h, c.s, c.l, r, g, b);
        EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(g, c.g) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(b, c.b) << c.h << "," << c.s << "," << c.l;
    }
}

TEST(modHLS, EveryColourSurvivesTheRoundTrip) {
    int mismatches = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                float h, s, l;
                modHLS::RgbToHls(r, g, b, h, s, l);
                int32_t r2, g2, b2;
                modHLS::HlsToRgb(h, s, l, r2, g2, b2);
                if ((r2 != r || g2 != g || b2 != b) && ++mismatches <= 5)
                    ADD_FAILURE() << r << "," << g << "," << b << " came back as " << r2 << ","
                                  << g2 << "," << b2;
            }
    EXPECT_EQ(mismatches, 0);
}

TEST(modHLS, MaximumAndMinimumOfThree) {
    struct {
        float a, b, c, max, min;
    } cases[] = {
        {1, 2, 3, 3, 1}, {3, 1, 2, 3, 1}, {2, 3, 1, 3, 1}, {-1, -0.5f, -2, -0.5f, -2},
        {4, 4, 4, 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modHLS::Maximum3(c.a, c.b, c.c), c.max);
        EXPECT_EQ(modHLS::Minimum3(c.a, c.b, c.c), c.min);
    }
}

}  // namespace
