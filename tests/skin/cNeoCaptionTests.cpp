// The painter's colour effects: single colours against values worked out by
// hand, the see-through colour (and white when there is none) spared, areas
// of a DC recoloured pixel by pixel, parameters outside their ranges held to
// them, and sizes no bitmap can have.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/host/testdriver/TestDriver.h"
#include "tests/gfx/Canvases.h"
#include "platform/win/Win.h"
#include "skin/cNeoCaption.h"

namespace {

using namespace plat;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class NeoCaptionEffects : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetPlatform(); }
    void TearDown() override {
        canvases_.FreeAll();
        test::ResetPlatform();
    }

    // A memory DC holding a w x h bitmap painted with `pixels` row by row;
    // the fixture frees it.
    HDC Canvas(int w, int h, const std::vector<COLORREF>& pixels) {
        const HDC dc = canvases_.Make(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetPixel(dc, x, y, pixels[y * w + x]);
        return dc;
    }
    static std::vector<COLORREF> Pixels(HDC dc, int w, int h) {
        std::vector<COLORREF> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(GetPixel(dc, x, y));
        return out;
    }

    gfxtest::Canvases canvases_;
    cNeoCaption painter_;
};

TEST_F(NeoCaptionEffects, ColouriseKeepsLightnessAndTakesHueAndSaturation) {
    const struct {
        COLORREF colour;
        float hue, saturation;
        COLORREF expected;
    } cases[] = {
        // L 0.5: m1 0, m2 1.
        {RGB(255, 0, 0), 4, 1, RGB(0, 0, 255)},
        {RGB(255, 0, 0), -0.5f, 1, RGB(255, 0, 128)},  // blue 127.5 rounds to even
        // L 0.5, S 0.5: m1 0.25 (63.75), m2 0.75 (191.25).
        {RGB(0, 128, 255), 2, 0.5f, RGB(64, 191, 64)},
        // L 100/510: m1 0, m2 100/255; hue 1 is yellow.
        {RGB(100, 50, 0), 1, 1, RGB(100, 100, 0)},
        // A grey (S 0, H 0) of L 128/255 made fully saturated red: m1 1/255.
        {RGB(128, 128, 128), 0, 1, RGB(255, 1, 1)},
        // Black and white stay whatever the hue.
        {RGB(0, 0, 0), 3, 1, RGB(0, 0, 0)},
        {RGB(255, 255, 255), 3, 1, RGB(255, 255, 255)},
        // A system colour (highlight 10, 36, 106) becomes plain RGB: with
        // saturation 0 the grey of its lightness, (106 + 10) / 2.
        {kSysHighlight, 0, 0, RGB(58, 58, 58)},
        // Outside the ranges: held to hue -1..5 and saturation 0..1.
        {RGB(255, 0, 0), 7, 2, RGB(255, 0, 255)},
        {RGB(200, 10, 10), 12345, 1, RGB(210, 0, 210)},
        {RGB(255, 0, 0), -3, -1, RGB(128, 128, 128)},
        {RGB(255, 0, 0), kNaN, 1, RGB(255, 0, 0)},
        {RGB(255, 0, 0), 4, kNaN, RGB(128, 128, 128)},
        {RGB(255, 0, 0), -kInf, kInf, RGB(255, 0, 255)},
    };
    for (const auto& c : cases) {
        COLORREF colour = c.colour;
        painter_.ColouriseColour(colour, c.hue, c.saturation);
        EXPECT_EQ(colour, c.expected)
            << std::hex << c.colour << " hue " << c.hue << " sat " << c.saturation;
    }
}

TEST_F(NeoCaptionEffects, AdjustRGBScalesEachChannelRoundingHalfToEven) {
    const struct {
        COLORREF colour;
        float red, green, blue;
        COLORREF expected;
    } cases[] = {
        {RGB(200, 10, 10), 0, 0, 0, RGB(200, 10, 10)},
        {RGB(200, 10, 10), 1, 0, 0, RGB(255, 10, 10)},        // 400 held to 255
        {RGB(200, 10, 10), -1, 0.5f, 0.25f, RGB(0, 15, 12)},  // 12.5 to even
        {RGB(5, 7, 9), 0.5f, 0.5f, 0.5f, RGB(8, 10, 14)},     // 7.5, 10.5, 13.5
        {RGB(0, 1, 2), kInf, kInf, kInf, RGB(0, 255, 255)},
        {RGB(100, 100, 100), -5, kNaN, 1000, RGB(0, 100, 255)},
        {RGB(100, 100, 100), -kInf, -0.5f, 0, RGB(0, 50, 100)},
        {kSysButtonFace, 0, 0, 0, RGB(212, 208, 200)},
    };
    for (const auto& c : cases) {
        COLORREF colour = c.colour;
        painter_.AdjustRGBColour(colour, c.red, c.green, c.blue);
        EXPECT_EQ(colour, c.expected) << std::hex << c.colour;
    }
}

// Both single-colour effects, each with parameters that change every colour
// here but the one spared.
const std::pair<const char*, std::function<void(const cNeoCaption&, COLORREF&)>> kColourEffects[] =
    {
        {"Colourise", [](const cNeoCaption& p, COLORREF& c) { p.ColouriseColour(c, 2, 0.5f); }},
        {"AdjustRGB",
         [](const cNeoCaption& p, COLORREF& c) { p.AdjustRGBColour(c, -0.5f, -0.5f, 0.5f); }},
};

TEST_F(NeoCaptionEffects, TheSeeThroughColourIsNeverChanged) {
    const struct {
        COLORREF transparent, colour;
        bool changed;
    } cases[] = {
        {RGB(255, 0, 255), RGB(255, 0, 255), false},
        {RGB(255, 0, 255), RGB(254, 0, 255), true},
        {kSysHighlight, RGB(10, 36, 106), false},  // compared as RGB
        {RGB(10, 36, 106), kSysHighlight, false},
        {cSkinConfiguration::kNoColour, RGB(200, 100, 50), true},
        {cSkinConfiguration::kNoColour, RGB(0, 0, 128), true},
    };
    for (const auto& [effect, apply] : kColourEffects) {
        for (const auto& c : cases) {
            painter_.TransparentColor(c.transparent);
            COLORREF colour = c.colour;
            apply(painter_, colour);
            EXPECT_EQ(colour != c.colour, c.changed)
                << effect << " " << std::hex << c.colour << " with " << c.transparent;
        }
    }
}

TEST_F(NeoCaptionEffects, DCEffectsRecolourTheAreaLikeTheColourEffects) {
    constexpr COLORREF kMagenta = RGB(255, 0, 255), kWhite = RGB(255, 255, 255);
    // 4 x 3 pixels; the effects cover the top-left 3 x 2.
    const std::vector<COLORREF> pixels = {
        RGB(255, 0, 0),   RGB(128, 128, 128), kWhite,          RGB(1, 2, 3),
        RGB(0, 128, 255), kMagenta,           RGB(100, 50, 0), RGB(4, 5, 6),
        RGB(7, 8, 9),     RGB(10, 11, 12),    RGB(13, 14, 15), RGB(16, 17, 18),
    };
    const std::pair<const char*, std::function<void(const cNeoCaption&, HDC)>> dcEffects[] = {
        {"Colourise", [](const cNeoCaption& p, HDC dc) { p.ColouriseDC(dc, 3, 2, 2, 0.5f); }},
        {"AdjustRGB",
         [](const cNeoCaption& p, HDC dc) { p.AdjustRGBDC(dc, 3, 2, -0.5f, -0.5f, 0.5f); }},
    };
    for (size_t e = 0; e < 2; ++e) {
        const auto& colourEffect = kColourEffects[e].second;
        const auto& [name, dcEffect] = dcEffects[e];
        for (const COLORREF transparent : {cSkinConfiguration::kNoColour, kMagenta}) {
            painter_.TransparentColor(transparent);
            // Spared: the see-through colour, or white when there is none.
            const COLORREF spared =
                transparent == cSkinConfiguration::kNoColour ? kWhite : kMagenta;
            std::vector<COLORREF> expected = pixels;
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    if (COLORREF& p = expected[y * 4 + x]; p != spared) colourEffect(painter_, p);

            const HDC dc = Canvas(4, 3, pixels);
            dcEffect(painter_, dc);
            EXPECT_EQ(Pixels(dc, 4, 3), expected) << name << " spared " << std::hex << spared;
        }
    }
    // The hand-worked values hold for pixels too.
    painter_.TransparentColor(cSkinConfiguration::kNoColour);
    const HDC dc = Canvas(2, 1, {RGB(0, 128, 255), RGB(200, 10, 10)});
    painter_.ColouriseDC(dc, 1, 1, 2, 0.5f);
    painter_.AdjustRGBDC(dc, 2, 1, 0, 0.5f, 0.25f);
    EXPECT_EQ(Pixels(dc, 2, 1), (std::vector<COLORREF>{RGB(64, 255, 80), RGB(200, 15, 12)}));
}

TEST_F(NeoCaptionEffects, ParametersOutsideTheirRangesActAsTheNearestInside) {
    // Every colour that 0, 51, ... 255 make in each channel.
    std::vector<COLORREF> pixels;
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51) pixels.push_back(RGB(r, g, b));
    const int w = 36, h = static_cast<int>(pixels.size()) / w;
    const struct {
        float hue, saturation, nearestHue, nearestSaturation;
    } cases[] = {
        {1e30f, -1e30f, 5, 0},
        {-7, 3, -1, 1},
        {5.5f, 1.5f, 5, 1},
        {kNaN, kInf, 0, 1},
    };
    for (const auto& c : cases) {
        const HDC outside = Canvas(w, h, pixels);
        const HDC inside = Canvas(w, h, pixels);
        painter_.ColouriseDC(outside, w, h, c.hue, c.saturation);
        painter_.ColouriseDC(inside, w, h, c.nearestHue, c.nearestSaturation);
        EXPECT_EQ(Pixels(outside, w, h), Pixels(inside, w, h)) << c.hue << " " << c.saturation;
    }
}

TEST_F(NeoCaptionEffects, SizesNoBitmapCanHaveChangeNothing) {
    const std::vector<COLORREF> pixels = {RGB(1, 2, 3), RGB(40, 50, 60), RGB(70, 80, 90),
                                          RGB(100, 110, 120)};
    const struct {
        int32_t width, height;
    } cases[] = {{0, 2}, {2, 0}, {-3, 2}, {2, -1}, {1 << 20, 1 << 20}, {INT32_MAX, 1}};
    for (const auto& c : cases) {
        const HDC dc = Canvas(2, 2, pixels);
        painter_.ColouriseDC(dc, c.width, c.height, 2, 1);
        painter_.AdjustRGBDC(dc, c.width, c.height, 1, 1, 1);
        EXPECT_EQ(Pixels(dc, 2, 2), pixels) << c.width << " x " << c.height;
    }
    // An area larger than the DC's bitmap recolours what is there.
    const HDC dc = Canvas(2, 2, pixels);
    painter_.AdjustRGBDC(dc, 50, 40, -1, -1, -1);
    EXPECT_EQ(Pixels(dc, 2, 2), std::vector<COLORREF>(4, RGB(0, 0, 0)));
}

}  // namespace
