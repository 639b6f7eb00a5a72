// cDIBSection: header and row layout, creation and its failures, copying in
// and painting out (with and without the drawing library), bitmap files,
// resampling and noise.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx/cDIBSection.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/host/testdriver/TestDriver.h"
#include "tests/gfx/Canvases.h"
#include "platform/shell/ErrObject.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

class DIBSection : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetPlatform(); }
    void TearDown() override {
        canvases_.FreeAll();
        test::ResetPlatform();
    }

    // Byte c (0 blue, 1 green, 2 red) of pixel x in memory row y.
    static uint8_t& At(const cDIBSection& dib, int x, int y, int c = 0) {
        return dib.DIBSectionBitsPtr()[y * dib.BytesPerScanLine() + 3 * x + c];
    }
    // Sets all three bytes of pixel x in memory row y to v.
    static void SetGrey(const cDIBSection& dib, int x, int y, uint8_t v) {
        for (int c = 0; c < 3; ++c) At(dib, x, y, c) = v;
    }
    // A memory DC holding a new w x h compatible bitmap; the fixture frees it.
    HDC Canvas(int w, int h) { return canvases_.Make(w, h); }
    gfxtest::Canvases canvases_;
};

TEST_F(DIBSection, HeaderAndRowLayout) {
    static_assert(sizeof(BITMAPINFO) == 44);
    struct {
        int32_t width, height, bytesPerScanLine;
    } cases[] = {{1, 1, 4}, {2, 3, 8}, {4, 2, 12}, {5, 1, 16}, {7, 2, 24}};
    for (const auto& c : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(c.width, c.height));
        EXPECT_EQ(dib.BytesPerScanLine(), c.bytesPerScanLine) << c.width;
        const BITMAPINFOHEADER& h = dib.Header().bmiHeader;
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.width);
        EXPECT_EQ(h.biHeight, c.height);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, 24);
        EXPECT_EQ(h.biCompression, BI_RGB);
        EXPECT_EQ(h.biSizeImage, static_cast<DWORD>(c.bytesPerScanLine * c.height));
        EXPECT_EQ(h.biXPelsPerMeter | h.biYPelsPerMeter | h.biClrUsed | h.biClrImportant, 0u);
        EXPECT_EQ(dib.Width(), c.width);
        EXPECT_EQ(dib.Height(), c.height);
        EXPECT_TRUE(dib.hdc());
        EXPECT_NE(dib.DIBSectionBitsPtr(), nullptr);
        EXPECT_EQ(GetCurrentObject(dib.hdc(), OBJ_BITMAP).value, dib.hDib().value);
    }
}

TEST_F(DIBSection, RowsAreStoredBottomUpBlueGreenRed) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 3));
    At(dib, 1, 0, 0) = 1;  // memory row 0 is the picture's bottom row
    At(dib, 1, 0, 1) = 2;
    At(dib, 1, 0, 2) = 3;
    EXPECT_EQ(GetPixel(dib.hdc(), 1, 2), RGB(3, 2, 1));
    EXPECT_EQ(GetPixel(dib.hdc(), 1, 0), RGB(0, 0, 0));
}

TEST_F(DIBSection, CreateRefusesSizesItCannotHoldAndEndsEmpty) {
    struct {
        int32_t width, height;
    } cases[] = {{0, 0}, {0, 5}, {5, 0}, {-1, 5}, {5, -3}, {100000, 100000}};
    for (const auto& c : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(4, 4));
        const HDC oldDc = dib.hdc();
        const HBITMAP oldDib = dib.hDib();
        EXPECT_FALSE(dib.Create(c.width, c.height)) << c.width << " x " << c.height;
        EXPECT_FALSE(dib.hdc());
        EXPECT_FALSE(dib.hDib());
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
        // What was held before is gone, not leaked.
        EXPECT_EQ(detail::FindDC(oldDc), nullptr);
        EXPECT_EQ(detail::FindBitmap(oldDib), nullptr);
    }
}

TEST_F(DIBSection, ClearUpAndDestructionReleaseEverything) {
    HDC dc;
    HBITMAP bitmap;
    {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(3, 3));
        dib.ClearUp();
        EXPECT_FALSE(dib.hdc());
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
        ASSERT_TRUE(dib.Create(3, 3));
        dc = dib.hdc();
        bitmap = dib.hDib();
    }
    EXPECT_EQ(detail::FindDC(dc), nullptr);
    EXPECT_EQ(detail::FindBitmap(bitmap), nullptr);
}

TEST_F(DIBSection, DrawingLibraryChoiceSurvivesCreateButNotClearUp) {
    cDIBSection dib;
    EXPECT_FALSE(dib.UseDrawDib());
    dib.UseDrawDib(true);
    ASSERT_TRUE(dib.Create(2, 2));
    EXPECT_TRUE(dib.UseDrawDib());
    dib.ClearUp();
    EXPECT_FALSE(dib.UseDrawDib());
}

TEST_F(DIBSection, LoadPictureBltCopiesFromTheSourceOffset) {
    const HDC source = Canvas(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(source, x, y, RGB(10 * x, 10 * y, 7));

    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    dib.LoadPictureBlt(source, 1, 2);  // width and height -1: the whole section
    EXPECT_EQ(GetPixel(dib.hdc(), 0, 0), RGB(10, 20, 7));
    EXPECT_EQ(GetPixel(dib.hdc(), 1, 1), RGB(20, 30, 7));

    cDIBSection narrow;
    ASSERT_TRUE(narrow.Create(2, 2));
    narrow.LoadPictureBlt(source, 0, 0, 1, 2);
    EXPECT_EQ(GetPixel(narrow.hdc(), 0, 1), RGB(0, 10, 7));
    EXPECT_EQ(GetPixel(narrow.hdc(), 1, 1), RGB(0, 0, 0));
}

TEST_F(DIBSection, PaintPictureWithAndWithoutTheDrawingLibrary) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(dib.hdc(), x, y, RGB(50 * x, 100 * y, 9));

    for (bool drawDib : {false, true}) {
        SCOPED_TRACE(drawDib ? "drawing library" : "BitBlt");
        dib.UseDrawDib(drawDib);
        const HDC target = Canvas(6, 4);
        // Width and height -1: the whole section.
        dib.PaintPicture(target, 1, 1);
        EXPECT_EQ(GetPixel(target, 1, 1), RGB(0, 0, 9));
        EXPECT_EQ(GetPixel(target, 3, 2), RGB(100, 100, 9));
        EXPECT_EQ(GetPixel(target, 4, 2), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(target, 3, 3), RGB(0, 0, 0));
        // A source offset, and a raster operation only BitBlt honours.
        dib.PaintPicture(target, 0, 0, 1, 1, 2, 1, NOTSRCCOPY);
        EXPECT_EQ(GetPixel(target, 0, 0),
                  drawDib ? RGB(100, 100, 9) : RGB(255 - 100, 255 - 100, 255 - 9));
    }
}

TEST_F(DIBSection, CreateFromPictureCopiesTheBitmapAndGivesItBack) {
    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 3, 2);
    const detail::Surface s = detail::FindBitmap(bitmap)->View();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) s.Set(x, y, RGB(x * 40, y * 90, 200));
    StdPicture picture(bitmap);

    cDIBSection dib;
    dib.CreateFromPicture(picture);
    ASSERT_EQ(dib.Width(), 3);
    ASSERT_EQ(dib.Height(), 2);
    EXPECT_EQ(At(dib, 2, 0, 2), 80);  // picture (2, 1): bottom row, red 80
    EXPECT_EQ(At(dib, 2, 0, 1), 90);
    EXPECT_EQ(At(dib, 0, 1, 0), 200);
    // The picture's bitmap is free again to go into another DC.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP previous = SelectObject(dc, picture.Handle());
    EXPECT_TRUE(previous);
    SelectObject(dc, previous);
    DeleteDC(dc);
}

class DIBFiles : public DIBSection {
  protected:
    void SetUp() override {
        DIBSection::SetUp();
        char pattern[] = "/tmp/zelto-dib-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        DIBSection::TearDown();
    }
    static std::vector<uint8_t> Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

TEST_F(DIBFiles, SavePictureWritesHeadersThenTheRowsAsHeld) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    for (int i = 0; i < 16; ++i) dib.DIBSectionBitsPtr()[i] = static_cast<uint8_t>(i + 1);
    // An existing longer file is cut to the new length.
    std::ofstream(dir_ / "a.bmp") << std::string(500, 'x');

    ASSERT_TRUE(dib.SavePicture((dir_ / "a.bmp").string()));
    // clang-format off
    const std::vector<uint8_t> expected = {
        'B', 'M', 74, 0, 0, 0, 0, 0, 0, 0, 58, 0, 0, 0,    // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,  // size, width, height, planes, bits
        0, 0, 0, 0, 16, 0, 0, 0,                            // compression, image size
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // resolutions, colours used
        0, 0, 0, 0,                                         // the zero colour entry
        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};  // rows with padding
    // clang-format on
    EXPECT_EQ(Read(dir_ / "a.bmp"), expected);
}

TEST_F(DIBFiles, SavePictureRaises17WhenTheFileCannotBeOpened) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    try {
        dib.SavePicture((dir_ / "no such folder" / "a.bmp").string());
        FAIL() << "nothing raised";
    } catch (const ErrObject& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x80040011u);
        EXPECT_EQ(e.Source(), "ZeltoTask.cDIBSection");
        EXPECT_EQ(e.Description(), std::strerror(ENOENT));
    }
}

TEST_F(DIBFiles, SavePictureReportsFailedWritesAsFalse) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(dib.SavePicture("/dev/full"));
    }
    // Emptied: the header still has a size but there are no bits to write.
    dib.ClearUp();
    EXPECT_FALSE(dib.SavePicture((dir_ / "empty.bmp").string()));
}

TEST_F(DIBSection, ResampleToTheSameSizeIsAnExactCopy) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 2));
    for (int i = 0; i < 3 * 2 * 3; ++i)
        At(dib, i / 3 % 3, i / 9, i % 3) = static_cast<uint8_t>(17 * i);
    const auto copy = dib.Resample(2, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->hDib(), dib.hDib());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(At(*copy, x, y, c), At(dib, x, y, c));
}

TEST_F(DIBSection, ResampleInterpolatesColumnsFirstAndRoundsHalvesToEven) {
    // 3 x 3 to 4 x 4: the scale is (3 - 1) / 4 = 0.5 both ways.
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    SetGrey(dib, 0, 0, 1);
    SetGrey(dib, 1, 0, 4);
    SetGrey(dib, 0, 1, 2);
    SetGrey(dib, 1, 1, 4);
    const auto out = dib.Resample(4, 4);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->Width(), 4);
    EXPECT_EQ(At(*out, 0, 0), 1);
    // (1 + 4) / 2 = 2.5 rounds to 2.
    EXPECT_EQ(At(*out, 1, 0), 2);
    // Down each column first: left (1 + 2) / 2 = 1.5 -> 2, right 4; then
    // across: 3. Across first would give 2.
    EXPECT_EQ(At(*out, 1, 1), 3);
    EXPECT_EQ(At(*out, 1, 1, 2), 3);
}

TEST_F(DIBSection, ResampleThreeBySixKeepsTheFirstPixelAndGridPoints) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) SetGrey(dib, x, y, static_cast<uint8_t>(30 * x + 90 * y + 5));
    const auto out = dib.Resample(6, 6);  // scale 2/6
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(At(*out, 0, 0), At(dib, 0, 0));
    EXPECT_EQ(At(*out, 3, 3), At(dib, 1, 1));  // 3 x 2/6 = 1 exactly
    EXPECT_EQ(At(*out, 1, 0), 15);             // two thirds of 5, one third of 35
}

TEST_F(DIBSection, ResampleOfOnePixelWideOrHighSourcesStaysInside) {
    // A single column or row has no neighbour to its right or below: the
    // last one stands in, so the result follows the source alone. (Its weight
    // is 0, so reading past the row would not change a value: the sanitizer
    // build is what sees such a read.)
    const std::vector<uint8_t> line = {10, 20, 40};
    const std::vector<uint8_t> expected = {10, 14, 18, 24, 32};  // scale 2/5
    {
        cDIBSection column;
        ASSERT_TRUE(column.Create(1, 3));
        for (int y = 0; y < 3; ++y) SetGrey(column, 0, y, line[y]);
        const auto out = column.Resample(5, 2);
        ASSERT_NE(out, nullptr);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(At(*out, x, y), expected[y]) << x << "," << y;
    }
    {
        cDIBSection row;
        ASSERT_TRUE(row.Create(3, 1));
        for (int x = 0; x < 3; ++x) SetGrey(row, x, 0, line[x]);
        const auto out = row.Resample(2, 5);
        ASSERT_NE(out, nullptr);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(At(*out, x, y, 1), expected[x]) << x << "," << y;
    }
    {
        cDIBSection dot;
        ASSERT_TRUE(dot.Create(1, 1));
        SetGrey(dot, 0, 0, 77);
        const auto out = dot.Resample(3, 3);
        ASSERT_NE(out, nullptr);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(At(*out, x, y, 2), 77);
    }
}

TEST_F(DIBSection, ResampleToAnImpossibleSizeGivesNothing) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    EXPECT_EQ(dib.Resample(0, 5), nullptr);
    EXPECT_EQ(dib.Resample(5, -1), nullptr);
}

TEST_F(DIBSection, RandomiseBitsFillsPixelsAndLeavesPadding) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(5, 4));  // 15 pixel bytes and 1 padding byte a row
    for (bool grey : {true, false}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        for (int y = 0; y < 4; ++y) dib.DIBSectionBitsPtr()[y * 16 + 15] = 0xAB;
        dib.RandomiseBits(grey);
        std::vector<int> seen(256, 0);
        bool greenDiffersFromRed = false;
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(dib.DIBSectionBitsPtr()[y * 16 + 15], 0xAB);
            for (int x = 0; x < 5; ++x) {
                const uint8_t b = At(dib, x, y, 0), g = At(dib, x, y, 1), r = At(dib, x, y, 2);
                if (grey) {
                    EXPECT_EQ(b, g);
                    EXPECT_EQ(g, r);
                } else {
                    EXPECT_EQ(b, 0);
                }
                greenDiffersFromRed |= g != r;
                ++seen[g];
            }
        }
        // 20 draws from 256 values: far from all alike.
        EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; }), 5);
        EXPECT_EQ(greenDiffersFromRed, !grey);
    }
    cDIBSection empty;
    empty.RandomiseBits(true);  // nothing to fill, nothing touched
    EXPECT_EQ(empty.DIBSectionBitsPtr(), nullptr);
}

}  // namespace
