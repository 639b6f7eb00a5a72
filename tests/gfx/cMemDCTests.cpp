// cMemDC: the surface only grows, each growth keeps the other dimension and
// starts afresh, and pictures land in the top-left corner.
#include <gtest/gtest.h>

#include "gfx/cMemDC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/host/testdriver/TestDriver.h"

namespace {

using namespace plat;

class MemDC : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetPlatform(); }
    void TearDown() override { test::ResetPlatform(); }

    // The size of the bitmap selected into dc, or 0 x 0.
    static SIZE Selected(HDC dc) {
        BITMAP info;
        if (!GetObject(HBITMAP(GetCurrentObject(dc, OBJ_BITMAP).value), sizeof info, &info))
            return {};
        return {info.bmWidth, info.bmHeight};
    }
    // A w x h picture in one colour.
    static StdPicture Picture(int w, int h, COLORREF colour) {
        const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, w, h);
        const detail::Surface s = detail::FindBitmap(bitmap)->View();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.Set(x, y, colour);
        return StdPicture(bitmap);
    }
};

TEST_F(MemDC, WidthThenHeightRebuildsTwice) {
    cMemDC mem;
    EXPECT_FALSE(mem.hdc());
    mem.Width(10);  // first rebuild: 10 x 0, a DC without area
    EXPECT_EQ(mem.Width(), 10);
    EXPECT_EQ(mem.Height(), 0);
    const HDC first = mem.hdc();
    EXPECT_TRUE(first);
    mem.Height(5);  // second: 10 x 5
    EXPECT_EQ(mem.Width(), 10);
    EXPECT_EQ(mem.Height(), 5);
    EXPECT_EQ(detail::FindDC(first), nullptr);
    EXPECT_EQ(Selected(mem.hdc()), (SIZE{10, 5}));

    cMemDC other;  // the other way round
    other.Height(4);
    other.Width(3);
    EXPECT_EQ(Selected(other.hdc()), (SIZE{3, 4}));
}

TEST_F(MemDC, ValuesNotLargerChangeNothing) {
    cMemDC mem;
    mem.Width(10);
    mem.Height(5);
    const HDC dc = mem.hdc();
    SetPixel(dc, 2, 2, RGB(255, 0, 0));
    mem.Width(10);
    mem.Width(3);
    mem.Height(5);
    mem.Height(-1);
    EXPECT_EQ(mem.hdc(), dc);
    EXPECT_EQ(mem.Width(), 10);
    EXPECT_EQ(mem.Height(), 5);
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 0, 0));
}

TEST_F(MemDC, GrowingKeepsTheOtherDimensionAndDiscardsTheContents) {
    cMemDC mem;
    mem.Width(10);
    mem.Height(5);
    const HBITMAP old = HBITMAP(GetCurrentObject(mem.hdc(), OBJ_BITMAP).value);
    SetPixel(mem.hdc(), 2, 2, RGB(255, 0, 0));
    mem.Height(8);
    EXPECT_EQ(mem.Width(), 10);
    EXPECT_EQ(Selected(mem.hdc()), (SIZE{10, 8}));
    EXPECT_EQ(GetPixel(mem.hdc(), 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(detail::FindBitmap(old), nullptr);
}

TEST_F(MemDC, CreateFromPictureGrowsAndCopiesToTheTopLeft) {
    const StdPicture small = Picture(2, 3, RGB(0, 0, 255));
    cMemDC fresh;
    fresh.CreateFromPicture(small);
    EXPECT_EQ(fresh.Width(), 2);
    EXPECT_EQ(fresh.Height(), 3);
    EXPECT_EQ(GetPixel(fresh.hdc(), 1, 2), RGB(0, 0, 255));

    // A larger surface stays as it is outside the picture's corner.
    cMemDC large;
    large.Width(8);
    large.Height(8);
    const RECT all{0, 0, 8, 8};
    const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(large.hdc(), &all, green);
    DeleteObject(green);
    large.CreateFromPicture(small);
    EXPECT_EQ(large.Width(), 8);
    EXPECT_EQ(large.Height(), 8);
    EXPECT_EQ(GetPixel(large.hdc(), 1, 2), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(large.hdc(), 2, 2), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(large.hdc(), 1, 3), RGB(0, 255, 0));

    // Wider but lower: only the width grows.
    large.CreateFromPicture(Picture(12, 1, RGB(9, 9, 9)));
    EXPECT_EQ(Selected(large.hdc()), (SIZE{12, 8}));
    EXPECT_EQ(GetPixel(large.hdc(), 11, 0), RGB(9, 9, 9));
}

TEST_F(MemDC, DestructionReleasesTheSurface) {
    HDC dc;
    HBITMAP bitmap;
    {
        cMemDC mem;
        mem.Width(4);
        mem.Height(4);
        dc = mem.hdc();
        bitmap = HBITMAP(GetCurrentObject(dc, OBJ_BITMAP).value);
    }
    EXPECT_EQ(detail::FindDC(dc), nullptr);
    EXPECT_EQ(detail::FindBitmap(bitmap), nullptr);
}

}  // namespace
