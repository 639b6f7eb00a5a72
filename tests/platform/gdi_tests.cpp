// Drawing: pixel rules of lines and rectangles, blits between formats,
// clipping to windows, painting order, edges, colours.
#include <gtest/gtest.h>

#include <optional>

#include "platform/gdi/ScopedDCState.h"
#include "platform/gdi/ScopedSelect.h"
#include "platform/win/Win.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Host.h"
#include "platform/host/testdriver/TestDriver.h"

namespace {

using namespace plat;

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// A memory DC over a small 32-bit bitmap, cleared to white.
class Canvas {
public:
    Canvas(int w, int h) : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, w, h)) {
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, w, h};
        FillRect(dc_, &all, HBRUSH(GetStockObject(WHITE_BRUSH).value));
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    // The picture as rows of characters: '.' white, '#' the given colour, '?' other.
    std::vector<std::string> Rows(COLORREF ink, int w, int h) const {
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) {
                COLORREF c = GetPixel(dc_, x, y);
                row += c == kWhite ? '.' : c == ink ? '#' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HBITMAP old_;
};

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetPlatform(); }
    void TearDown() override { test::ResetPlatform(); }
};

TEST_F(GdiTest, LinesLeaveOutTheirEndPointAndRectanglesTheirRightAndBottom) {
    Canvas canvas(6, 5);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HPEN oldPen = SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 4, 0);
    LineTo(canvas.dc(), 4, 3);
    // Each segment starts at the previous end point, which the first one left out.
    EXPECT_EQ(canvas.Rows(kRed, 6, 4), (std::vector<std::string>{"#####.", "....#.", "....#.", "......"}));

    Canvas box(6, 5);
    SelectObject(box.dc(), pen);
    HBRUSH brush = CreateSolidBrush(kBlue);
    SelectObject(box.dc(), brush);
    Rectangle(box.dc(), 0, 0, 5, 4);
    EXPECT_EQ(box.Rows(kRed, 6, 5), (std::vector<std::string>{"#####.", "#???#.", "#???#.", "#####.", "......"}));
    EXPECT_EQ(GetPixel(box.dc(), 1, 1), kBlue);

    // Without a pen the filled shape is one pixel smaller.
    Canvas bare(6, 5);
    SelectObject(bare.dc(), HPEN(GetStockObject(NULL_PEN).value));
    SelectObject(bare.dc(), brush);
    Rectangle(bare.dc(), 0, 0, 5, 4);
    EXPECT_EQ(bare.Rows(kBlue, 6, 5), (std::vector<std::string>{"####..", "####..", "####..", "......", "......"}));

    RECT r{1, 1, 3, 2};
    FillRect(bare.dc(), &r, HBRUSH(COLOR_HIGHLIGHT + 1));
    EXPECT_EQ(GetPixel(bare.dc(), 2, 1), RGB(10, 36, 106));
    EXPECT_EQ(GetPixel(bare.dc(), 3, 1), kBlue);
    SelectObject(canvas.dc(), oldPen);
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiTest, BlitsConvertBetweenCompatibleBitmapsAndBottomUpDibSections) {
    Canvas canvas(3, 2);
    SetPixel(canvas.dc(), 0, 0, RGB(1, 2, 3));
    SetPixel(canvas.dc(), 2, 1, RGB(250, 128, 7));

    BITMAPINFO info{};
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib);
    HDC dibDc = CreateCompatibleDC(nullptr);
    HBITMAP old = SelectObject(dibDc, dib);
    ASSERT_TRUE(BitBlt(dibDc, 0, 0, 3, 2, canvas.dc(), 0, 0, SRCCOPY));

    // Rows of 3 pixels take 9 bytes padded to 12; the bottom row comes first.
    auto* bytes = static_cast<uint8_t*>(bits);
    EXPECT_EQ((std::vector<int>{bytes[6], bytes[7], bytes[8]}), (std::vector<int>{7, 128, 250}));
    EXPECT_EQ((std::vector<int>{bytes[12], bytes[13], bytes[14]}), (std::vector<int>{3, 2, 1}));
    BITMAP bm;
    ASSERT_EQ(GetObject(dib, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidthBytes, 12);
    EXPECT_EQ(bm.bmBits, bits);

    // And back, shifted, with clipping at the destination's edge.
    Canvas back(3, 2);
    ASSERT_TRUE(BitBlt(back.dc(), 1, 1, 3, 2, dibDc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(back.dc(), 1, 1), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(back.dc(), 0, 0), kWhite);

    // Bad requests fail; empty ones do nothing.
    EXPECT_FALSE(BitBlt(back.dc(), 0, 0, -1, 2, dibDc, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(back.dc(), 0, 0, 0, 0, dibDc, 0, 0, SRCCOPY));
    info.bmiHeader.biWidth = 0;
    EXPECT_FALSE(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    EXPECT_EQ(bits, nullptr);
    EXPECT_FALSE(CreateCompatibleBitmap(nullptr, -2, 2));

    // A bitmap in use cannot be deleted or selected elsewhere; a released DC does nothing.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(SelectObject(other, dib));
    EXPECT_FALSE(DeleteObject(dib));
    SelectObject(dibDc, old);
    DeleteDC(dibDc);
    EXPECT_FALSE(BitBlt(dibDc, 0, 0, 1, 1, other, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(dibDc, 0, 0), CLR_INVALID);
    EXPECT_TRUE(DeleteObject(dib));
    DeleteDC(other);
}

TEST_F(GdiTest, StretchAndRasterOperations) {
    Canvas src(2, 1);
    SetPixel(src.dc(), 0, 0, kRed);
    SetPixel(src.dc(), 1, 0, kBlue);
    Canvas dst(4, 2);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.Rows(kRed, 4, 2), (std::vector<std::string>{"##??", "##??"}));
    EXPECT_EQ(GetPixel(dst.dc(), 3, 1), kBlue);

    struct {
        DWORD rop;
        COLORREF before, source, after;
    } cases[] = {
        {SRCPAINT, RGB(0x0F, 0, 0), RGB(0xF0, 0, 1), RGB(0xFF, 0, 1)},
        {SRCAND, RGB(0x0F, 0xFF, 0), RGB(0xFF, 0x0F, 0), RGB(0x0F, 0x0F, 0)},
        {SRCINVERT, RGB(0xFF, 0, 0), RGB(0xFF, 0xFF, 0), RGB(0, 0xFF, 0)},
        {NOTSRCCOPY, 0, RGB(0, 0xFF, 0), RGB(0xFF, 0, 0xFF)},
        {DSTINVERT, RGB(0xFF, 0, 0), 0, RGB(0, 0xFF, 0xFF)},
        {BLACKNESS, kRed, kBlue, 0},
    };
    for (auto& c : cases) {
        Canvas a(1, 1), b(1, 1);
        SetPixel(a.dc(), 0, 0, c.before);
        SetPixel(b.dc(), 0, 0, c.source);
        BitBlt(a.dc(), 0, 0, 1, 1, b.dc(), 0, 0, c.rop);
        EXPECT_EQ(GetPixel(a.dc(), 0, 0), c.after) << std::hex << c.rop;
    }
}

TEST_F(GdiTest, EdgesOfTheClassicLook) {
    Canvas canvas(4, 4);
    RECT r{0, 0, 4, 4};
    DrawEdge(canvas.dc(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, (RECT{2, 2, 2, 2}));
    COLORREF light = GetSysColor(COLOR_3DLIGHT), dark = GetSysColor(COLOR_3DDKSHADOW);
    COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    std::vector<std::vector<COLORREF>> expected = {
        {light, light, light, dark},
        {light, white, shadow, dark},
        {light, shadow, shadow, dark},
        {dark, dark, dark, dark},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(canvas.dc(), x, y), expected[y][x]) << x << "," << y;

    // Top and bottom only: two full-width lines.
    Canvas band(3, 3);
    RECT b{0, 0, 3, 3};
    DrawEdge(band.dc(), &b, BDR_SUNKENOUTER, BF_TOP | BF_BOTTOM);
    EXPECT_EQ(GetPixel(band.dc(), 2, 0), shadow);
    EXPECT_EQ(GetPixel(band.dc(), 0, 2), white);
    EXPECT_EQ(GetPixel(band.dc(), 0, 1), kWhite);
}

TEST_F(GdiTest, FocusRectanglesAreDottedAndGoAwayWhenDrawnAgain) {
    Canvas canvas(5, 4);
    RECT r{0, 0, 5, 4};
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.Rows(0, 5, 4), (std::vector<std::string>{"#.#.#", ".....", "#...#", ".#.#."}));
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.Rows(0, 5, 4), (std::vector<std::string>{".....", ".....", ".....", "....."}));
}

TEST_F(GdiTest, SystemColoursAndTheirReferences) {
    struct {
        COLORREF in;
        LONG result;
        COLORREF out;
    } cases[] = {
        {0x8000000F, 0, RGB(212, 208, 200)}, {0x8000000D, 0, RGB(10, 36, 106)},
        {0x80000005, 0, RGB(255, 255, 255)}, {0x00123456, 0, 0x00123456},
        {0x800000FF, static_cast<LONG>(0x80070057), 0}, {0x40000001, static_cast<LONG>(0x80070057), 0},
    };
    for (auto& c : cases) {
        COLORREF rgb = 0;
        EXPECT_EQ(OleTranslateColor(c.in, nullptr, &rgb), c.result) << std::hex << c.in;
        if (c.result == 0) {
            EXPECT_EQ(rgb, c.out) << std::hex << c.in;
        }
    }
}

// Windows that fill their client area with the colour kept in their user data.
LRESULT FillingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLong(hwnd, GWL_USERDATA)));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(GdiTest, WindowsPaintParentFirstAndStayInsideTheirParents) {
    const int objectsBefore = test::LiveGdiObjects(), dcsBefore = test::LiveDeviceContexts();
    WNDCLASS wc;
    wc.lpfnWndProc = FillingProc;
    wc.lpszClassName = "Filler";
    RegisterClass(wc);
    HWND top = CreateWindowEx(0, "Filler", "Paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                              nullptr, nullptr, nullptr);
    SetWindowLong(top, GWL_USERDATA, kRed);
    HWND child = CreateWindowEx(0, "Filler", "", WS_CHILD | WS_VISIBLE, 150, 20, 100, 30, top, nullptr, nullptr, nullptr);
    SetWindowLong(child, GWL_USERDATA, kBlue);
    InvalidateRect(top, nullptr, TRUE);
    PumpMessages();

    EXPECT_EQ(test::ClientPixel(top, 5, 5), kRed);
    EXPECT_EQ(test::ClientPixel(child, 0, 0), kBlue);  // painted after its parent
    EXPECT_EQ(test::ClientPixel(child, 41, 0), kBlue);
    // The child reaches past its parent's client area; what lies outside is the frame.
    EXPECT_EQ(test::ClientPixel(child, 43, 0), GetSysColor(COLOR_ACTIVEBORDER));
    // The default frame: a raised edge, the active caption's gradient, a close button.
    EXPECT_EQ(test::WindowPixel(top, 0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(test::WindowPixel(top, 4, 10), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(test::WindowPixel(top, 200 - 4 - 2 - 8, 4 + 2 + 1), GetSysColor(COLOR_BTNFACE));

    // A hidden child shows its parent; drawing into it reaches nothing.
    ShowWindow(child, SW_HIDE);
    PumpMessages();
    EXPECT_EQ(test::ClientPixel(top, 160, 25), kRed);
    HDC dc = GetDC(child);
    RECT all{0, 0, 100, 30};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH).value));
    ReleaseDC(child, dc);
    EXPECT_EQ(test::ClientPixel(top, 160, 25), kRed);

    // Drawing outside painting goes straight into the buffer.
    dc = GetDC(top);
    SetPixel(dc, 3, 3, kBlue);
    ReleaseDC(top, dc);
    EXPECT_EQ(test::ClientPixel(top, 3, 3), kBlue);
    EXPECT_EQ(ReleaseDC(top, dc), 0);
    // Painting and the frame gave back every DC and object they made.
    EXPECT_EQ(test::LiveDeviceContexts(), dcsBefore);
    EXPECT_LE(test::LiveGdiObjects(), objectsBefore + 1);  // the caption font, made once
}

// The display may lend a shown window the memory of its image; drawing then
// lands there directly, and nothing drawn is lost when the memory is lent,
// taken back, or outgrown by a size change.
TEST_F(GdiTest, LentBackBufferKeepsEveryPixelAcrossLendingAndTakingBack) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "LentTest";
    RegisterClass(wc);
    HWND top = CreateWindowEx(0, "LentTest", "Lent", WS_POPUP | WS_VISIBLE, 0, 0, 8, 4, nullptr, nullptr, nullptr,
                              nullptr);
    PumpMessages();
    auto setPixel = [&](int x, int y, COLORREF c) {
        HDC dc = GetWindowDC(top);
        SetPixel(dc, x, y, c);
        ReleaseDC(top, dc);
    };
    setPixel(1, 1, kRed);

    // Rows of 10 pixels, wider than the window, as a display image may be.
    constexpr int kStride = 40;
    std::vector<uint8_t> image(kStride * 4, 0xAA);
    LendBackBuffer(top, image.data(), kStride, 8, 4);
    EXPECT_EQ(image[1 * kStride + 1 * 4 + 2], 0xFF) << "what was drawn before moves into the lent memory";
    setPixel(2, 3, kBlue);
    EXPECT_EQ(image[3 * kStride + 2 * 4 + 0], 0xFF) << "new drawing lands in the lent memory";
    EXPECT_EQ(image[3 * kStride + 2 * 4 + 2], 0x00);
    EXPECT_EQ(image[0 * kStride + 9 * 4], 0xAA) << "padding past the window's width is left alone";

    RevokeBackBuffer(top);
    std::fill(image.begin(), image.end(), 0);
    EXPECT_EQ(test::WindowPixel(top, 1, 1), kRed);
    EXPECT_EQ(test::WindowPixel(top, 2, 3), kBlue);

    // Lent again, then the window grows before the host lends a bigger image.
    LendBackBuffer(top, image.data(), kStride, 8, 4);
    SetWindowPos(top, nullptr, 0, 0, 12, 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    setPixel(11, 5, kRed);
    std::fill(image.begin(), image.end(), 0);
    EXPECT_EQ(test::WindowPixel(top, 11, 5), kRed);
    EXPECT_EQ(test::WindowPixel(top, 2, 3), kBlue) << "what fits is kept through the size change";
    DestroyWindow(top);
}

TEST_F(GdiTest, ScopedSelectionsAndSavedStatesPutBackWhatTheyReplaced) {
    Canvas canvas(2, 2);
    HDC dc = canvas.dc();
    auto pen = [&] { return GetCurrentObject(dc, OBJ_PEN); };
    auto font = [&] { return GetCurrentObject(dc, OBJ_FONT); };
    const HGDIOBJ originalPen = pen(), originalFont = font();
    HPEN red = CreatePen(PS_SOLID, 1, kRed), blue = CreatePen(PS_SOLID, 1, kBlue);
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfFaceName = "Tahoma";
    HFONT tahoma = CreateFontIndirect(&lf);

    // 1. Nested selections come undone innermost first.
    {
        ScopedSelect outer(dc, red);
        {
            ScopedSelect inner(dc, blue);
            EXPECT_EQ(pen(), ToGdiObj(blue));
        }
        EXPECT_EQ(pen(), ToGdiObj(red));
    }
    EXPECT_EQ(pen(), originalPen);

    // 2. A saved state brings back colours, mode and font, each level its own.
    SetTextColor(dc, kRed);
    SetBkMode(dc, OPAQUE);
    {
        ScopedDCState outer(dc);
        SetTextColor(dc, kBlue);
        SetBkMode(dc, TRANSPARENT);
        SelectObject(dc, tahoma);
        {
            ScopedDCState inner(dc);
            SetTextColor(dc, kWhite);
            SelectObject(dc, blue);
        }
        EXPECT_EQ(GetTextColor(dc), kBlue);
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(font(), ToGdiObj(tahoma));
        EXPECT_EQ(pen(), originalPen);
    }
    EXPECT_EQ(GetTextColor(dc), kRed);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(font(), originalFont);

    // 3. A bitmap kept selected for a DC's life (held in an optional) stays
    //    in that DC, so no other DC takes it and it cannot be deleted, until
    //    the selection is reset.
    HBITMAP held = CreateCompatibleBitmap(dc, 2, 2);
    HDC memory = CreateCompatibleDC(nullptr);
    std::optional<ScopedSelect<HBITMAP>> kept;
    kept.emplace(memory, held);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), ToGdiObj(held));
    EXPECT_FALSE(DeleteObject(held));
    kept.reset();
    EXPECT_NE(GetCurrentObject(memory, OBJ_BITMAP), ToGdiObj(held));
    EXPECT_TRUE(DeleteObject(held));

    DeleteDC(memory);
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(tahoma);
}

}  // namespace
