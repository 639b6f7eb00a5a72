// Pictures: GIF files become picture objects with the first frame composed
// over the logical screen; bad files raise the platform's errors; PNG
// snapshots read back pixel for pixel.
#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/shell/ErrObject.h"
#include "platform/shell/GifDecoder.h"
#include "platform/gdi/LoadPicture.h"
#include "platform/gdi/SavePng.h"
#include "platform/win/Win.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// One frame of a GIF to write with giflib's encoder.
struct Frame {
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<GifColorType> localMap;  // empty: none
    bool interlace = false;
    int transparentIndex = -1;  // -1: no graphics control block
    // Rows in the order the file stores them.
    std::vector<std::vector<GifPixelType>> rows;
};

struct GifLayout {
    int screenWidth = 1, screenHeight = 1;
    std::vector<GifColorType> globalMap;  // empty: none
    int background = 0;
    std::vector<Frame> frames;
};

constexpr GifColorType kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0}, kGrey{128, 128, 128};

ColorMapObject* MakeMap(const std::vector<GifColorType>& colours) {
    return GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

void WriteGif(const fs::path& path, const GifLayout& layout) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = layout.globalMap.empty() ? nullptr : MakeMap(layout.globalMap);
    ASSERT_EQ(
        EGifPutScreenDesc(gif, layout.screenWidth, layout.screenHeight, 8, layout.background, global),
        GIF_OK);
    for (const Frame& f : layout.frames) {
        if (f.transparentIndex >= 0) {
            const GifByteType gcb[4] = {0x01, 0, 0, static_cast<GifByteType>(f.transparentIndex)};
            ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gcb), GIF_OK);
        }
        ColorMapObject* local = f.localMap.empty() ? nullptr : MakeMap(f.localMap);
        ASSERT_EQ(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, local),
                  GIF_OK);
        for (auto row : f.rows) ASSERT_EQ(EGifPutLine(gif, row.data(), f.width), GIF_OK);
        GifFreeMapObject(local);
    }
    GifFreeMapObject(global);
    ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

COLORREF Rgb(GifColorType c) {
    return RGB(c.Red, c.Green, c.Blue);
}

// The picture's pixels, top row first.
std::vector<std::vector<COLORREF>> Pixels(const StdPicture& picture) {
    detail::BitmapObject* bitmap = detail::FindBitmap(picture.Handle());
    EXPECT_NE(bitmap, nullptr);
    if (bitmap == nullptr) return {};
    const detail::Surface s = bitmap->View();
    std::vector<std::vector<COLORREF>> rows(s.height, std::vector<COLORREF>(s.width));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) rows[y][x] = s.Get(x, y);
    return rows;
}

// Runs f and returns the number of the ErrObject it raised.
template <class F>
std::optional<int32_t> RaisedNumber(F&& f) {
    try {
        f();
    } catch (const ErrObject& e) {
        EXPECT_EQ(e.Source(), "");
        return e.Number();
    }
    return std::nullopt;
}

class Pictures : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetPlatform();
        char pattern[] = "/tmp/zelto-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        test::ResetPlatform();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(Pictures, FirstFrameComposedAtItsOffsetOverTheGlobalBackground) {
    GifLayout layout;
    layout.screenWidth = 4;
    layout.screenHeight = 3;
    layout.globalMap = {kBlack, kWhite, kGrey, kBlue};
    layout.background = 2;
    Frame first;  // its own map wins over the global one
    first.left = 1, first.top = 1, first.width = 2, first.height = 1;
    first.localMap = {kRed, kGreen};
    first.rows = {{1, 0}};
    Frame second;  // a later frame is never drawn
    second.width = 4, second.height = 3;
    // (With a map of its own: giflib's encoder loses the previous frame's
    // local map when the next frame has none.)
    second.localMap = {kBlue, kBlue};
    second.rows.assign(3, {1, 1, 1, 1});
    layout.frames = {first, second};
    WriteGif(dir_ / "a.gif", layout);

    const auto picture = LoadPicture((dir_ / "a.gif").string());
    EXPECT_EQ(picture->Width(), 4);
    EXPECT_EQ(picture->Height(), 3);
    EXPECT_EQ(picture->TransparentColor(), -1);
    const COLORREF bg = Rgb(kGrey);
    const std::vector<std::vector<COLORREF>> expected = {
        {bg, bg, bg, bg}, {bg, Rgb(kGreen), Rgb(kRed), bg}, {bg, bg, bg, bg}};
    EXPECT_EQ(Pixels(*picture), expected);
}

TEST_F(Pictures, WithoutGlobalMapTheBackgroundIsBlack) {
    GifLayout layout;
    layout.screenWidth = 2;
    layout.background = 1;
    Frame f;
    f.left = 1;
    f.localMap = {kWhite, kWhite};
    f.rows = {{0}};
    layout.frames = {f};
    WriteGif(dir_ / "b.gif", layout);
    EXPECT_EQ(Pixels(*LoadPicture((dir_ / "b.gif").string())),
              (std::vector<std::vector<COLORREF>>{{0, Rgb(kWhite)}}));
}

TEST_F(Pictures, InterlacedRowsLandInPictureOrder) {
    // Five rows are stored as picture rows 0, 4, 2, 1, 3.
    GifLayout layout;
    layout.screenHeight = 5;
    layout.globalMap = {kBlack, kRed, kGreen, kBlue, kWhite, kGrey, kBlack, kBlack};
    Frame f;
    f.height = 5;
    f.interlace = true;
    f.rows = {{0}, {4}, {2}, {1}, {3}};
    layout.frames = {f};
    WriteGif(dir_ / "i.gif", layout);
    const auto rows = Pixels(*LoadPicture((dir_ / "i.gif").string()));
    const std::vector<std::vector<COLORREF>> expected = {
        {Rgb(kBlack)}, {Rgb(kRed)}, {Rgb(kGreen)}, {Rgb(kBlue)}, {Rgb(kWhite)}};
    EXPECT_EQ(rows, expected);
}

TEST_F(Pictures, TransparentPixelsKeepTheirPaletteColour) {
    GifLayout layout;
    layout.screenWidth = 2;
    layout.globalMap = {kGrey, kGreen};
    Frame f;
    f.width = 2;
    f.transparentIndex = 1;
    f.rows = {{0, 1}};
    layout.frames = {f};
    WriteGif(dir_ / "t.gif", layout);
    const auto picture = LoadPicture((dir_ / "t.gif").string());
    EXPECT_EQ(Pixels(*picture), (std::vector<std::vector<COLORREF>>{{Rgb(kGrey), Rgb(kGreen)}}));
    EXPECT_EQ(picture->TransparentColor(), static_cast<int32_t>(Rgb(kGreen)));
}

TEST_F(Pictures, PictureDeletesItsBitmapWithTheLastHolder) {
    GifLayout layout;
    layout.globalMap = {kRed, kBlue};
    Frame f;
    f.rows = {{1}};
    layout.frames = {f};
    WriteGif(dir_ / "o.gif", layout);
    auto picture = LoadPicture((dir_ / "o.gif").string());
    const HBITMAP bitmap = picture->Handle();
    auto second = picture;
    picture.reset();
    EXPECT_NE(detail::FindBitmap(bitmap), nullptr);
    second.reset();
    EXPECT_EQ(detail::FindBitmap(bitmap), nullptr);
}

TEST_F(Pictures, MissingOrUnreadableFilesRaiseFileNotFound) {
    for (const fs::path& p : {dir_ / "none.gif", dir_ / "folder" / "none.gif", fs::path()}) {
        EXPECT_EQ(RaisedNumber([&] { LoadPicture(p.string()); }), kErrFileNotFound) << p;
    }
    try {
        LoadPicture((dir_ / "none.gif").string());
    } catch (const ErrObject& e) {
        EXPECT_EQ(e.Description(), "File not found");
    }
}

TEST_F(Pictures, FoldersFifosAndDevicesAreInvalidPicturesAtOnce) {
    ASSERT_EQ(mkfifo((dir_ / "fifo.gif").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder.gif");
    for (const fs::path& p : {dir_ / "fifo.gif", dir_ / "folder.gif", fs::path("/dev/null")}) {
        // Opening a FIFO that has no writer waits for one for ever: the load
        // runs aside, so that waiting fails this test instead of hanging it.
        auto load = std::async(std::launch::async,
                               [&] { return RaisedNumber([&] { LoadPicture(p.string()); }); });
        if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << p << " is still being opened";
            // A writer coming and going releases the waiting open.
            const int writer = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        EXPECT_EQ(load.get(), kErrInvalidPicture) << p;
    }
}

// A valid two-colour 3 x 2 picture, for damaging.
std::vector<uint8_t> ValidGif(const fs::path& dir) {
    GifLayout layout;
    layout.screenWidth = 3;
    layout.screenHeight = 2;
    layout.globalMap = {kBlack, kWhite, kRed, kBlue};
    Frame f;
    f.width = 3, f.height = 2;
    f.transparentIndex = 0;
    f.rows = {{0, 1, 2}, {3, 2, 1}};
    layout.frames = {f};
    WriteGif(dir / "valid.gif", layout);
    return ReadBytes(dir / "valid.gif");
}

TEST_F(Pictures, EveryTruncationOfAValidFileIsAnInvalidPicture) {
    const std::vector<uint8_t> bytes = ValidGif(dir_);
    ASSERT_NO_THROW(LoadPictureFromMemory(bytes));
    // Everything up to the image data's terminator is needed; the trailer
    // byte after it is not.
    ASSERT_EQ(bytes.back(), ';');
    for (size_t n = 0; n + 1 < bytes.size(); ++n) {
        const std::span<const uint8_t> prefix(bytes.data(), n);
        EXPECT_EQ(RaisedNumber([&] { LoadPictureFromMemory(prefix); }), kErrInvalidPicture)
            << n << " bytes";
    }
    WriteBytes(dir_ / "empty.gif", {});
    EXPECT_EQ(RaisedNumber([&] { LoadPicture((dir_ / "empty.gif").string()); }),
              kErrInvalidPicture);
}

TEST_F(Pictures, DamagedOrLyingFilesAreInvalidPictures) {
    const std::vector<uint8_t> valid = ValidGif(dir_);
    // Offsets in the file as giflib writes it: screen size at 6..9, screen
    // flags at 10, the four global colours at 13..24, then the control block
    // (8 bytes) and the image descriptor at 33: left 34, top 36, width 38,
    // height 40.
    ASSERT_EQ(valid[33], ',');
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"not a GIF", [](auto& b) { b[0] = 'P'; }},
        {"zero-width screen", [](auto& b) { b[6] = b[7] = 0; }},
        {"zero-height screen", [](auto& b) { b[8] = b[9] = 0; }},
        {"screen over the size limit", [](auto& b) { b[6] = b[8] = 0xFF, b[7] = b[9] = 0xFF; }},
        {"frame wider than the screen", [](auto& b) { b[38] = 4; }},
        {"frame below the screen", [](auto& b) { b[36] = 1; }},
        {"zero-sized frame", [](auto& b) { b[38] = 0; }},
        {"trailer before any frame", [](auto& b) { b[25] = ';'; }},
        {"unknown record", [](auto& b) { b[33] = 'x'; }},
        // Two global colours instead of four: the pixels 2 and 3 now point
        // past the map.
        {"index beyond the colour map",
         [](auto& b) {
             b[10] = static_cast<uint8_t>((b[10] & ~7) | 0);
             b.erase(b.begin() + 19, b.begin() + 25);
         }},
        {"no colour map at all",
         [](auto& b) {
             b[10] = static_cast<uint8_t>(b[10] & 0x7F);
             b.erase(b.begin() + 13, b.begin() + 25);
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = valid;
        c.damage(bytes);
        EXPECT_EQ(RaisedNumber([&] { LoadPictureFromMemory(bytes); }), kErrInvalidPicture)
            << c.what;
    }
}

TEST_F(Pictures, ScreensMostlyBeyondTheirFrameAreInvalidPictures) {
    // The file of the report: 35 bytes declaring a 4096 x 4096 screen
    // around one pixel.
    const std::vector<uint8_t> tiny = {
        'G', 'I', 'F',  '8',  '9', 'a', 0x00, 0x10, 0x00, 0x10, 0x80, 0, 0,  // screen, 2 colours
        0,   0,   0,    255,  255, 255,                                      // global map
        ',', 0,   0,    0,    0,   1,   0,    1,    0,    0,                 // 1 x 1 frame at 0, 0
        2,   2,   0x44, 0x01, 0,                                             // clear, 0, end
        ';'};
    ASSERT_EQ(tiny.size(), 35u);
    EXPECT_EQ(RaisedNumber([&] { LoadPictureFromMemory(tiny); }), kErrInvalidPicture);
    // The same frame on a one-pixel screen is a picture: only the screen is
    // refused.
    std::vector<uint8_t> fitting = tiny;
    fitting[6] = fitting[8] = 1, fitting[7] = fitting[9] = 0;
    EXPECT_NO_THROW(LoadPictureFromMemory(fitting));

    // Around the frame there may be as much background as the frame itself
    // or the fixed allowance, whichever is more; the last two cases fill
    // their screens and still meet the size limits.
    static_assert(detail::kGifMaxBackdropPixels == 290 * 226 - 2 * 2);
    struct {
        const char* what;
        int screenWidth, screenHeight, frameWidth, frameHeight;
        bool loads;
    } cases[] = {
        {"backdrop at the allowance", 290, 226, 2, 2, true},
        {"backdrop past the allowance", 291, 226, 2, 2, false},
        {"backdrop the size of the frame", 600, 300, 300, 300, true},
        {"backdrop past the size of the frame", 601, 300, 300, 300, false},
        {"wider than the side limit", detail::kGifMaxSide + 1, 1, detail::kGifMaxSide + 1, 1,
         false},
        {"over the pixel limit", detail::kGifMaxSide, 2049, detail::kGifMaxSide, 2049, false},
    };
    for (const auto& c : cases) {
        GifLayout layout;
        layout.screenWidth = c.screenWidth, layout.screenHeight = c.screenHeight;
        layout.globalMap = {kBlack, kWhite};
        Frame f;
        f.left = c.screenWidth - c.frameWidth;  // bottom right: the frame's place plays no part
        f.top = c.screenHeight - c.frameHeight;
        f.width = c.frameWidth, f.height = c.frameHeight;
        f.rows.assign(c.frameHeight, std::vector<GifPixelType>(c.frameWidth, 1));
        layout.frames = {f};
        WriteGif(dir_ / "s.gif", layout);
        const std::vector<uint8_t> bytes = ReadBytes(dir_ / "s.gif");
        if (c.loads) {
            std::shared_ptr<StdPicture> picture;
            EXPECT_NO_THROW(picture = LoadPictureFromMemory(bytes)) << c.what;
            if (picture) {
                EXPECT_EQ(picture->Width(), c.screenWidth) << c.what;
                EXPECT_EQ(picture->Height(), c.screenHeight) << c.what;
            }
        } else {
            EXPECT_EQ(RaisedNumber([&] { LoadPictureFromMemory(bytes); }), kErrInvalidPicture)
                << c.what;
        }
    }
}

// Reads a PNG back as rows of 0x00BBGGRR.
std::vector<std::vector<COLORREF>> ReadPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    std::vector<std::vector<COLORREF>> rows(image.height, std::vector<COLORREF>(image.width));
    const png_byte* p = rgb.data();
    for (auto& row : rows)
        for (auto& c : row) c = RGB(p[0], p[1], p[2]), p += 3;
    return rows;
}

TEST_F(Pictures, PngOfABitmapReadsBackPixelForPixel) {
    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 3, 2);
    ASSERT_TRUE(bitmap);
    const detail::Surface s = detail::FindBitmap(bitmap)->View();
    const std::vector<std::vector<COLORREF>> colours = {
        {RGB(1, 2, 3), RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), RGB(9, 8, 7), 0xFFFFFF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) s.Set(x, y, colours[y][x]);

    ASSERT_TRUE(SavePng(bitmap, (dir_ / "bitmap.png").string()));
    EXPECT_EQ(ReadPng(dir_ / "bitmap.png"), colours);

    // The same through a memory DC that has it selected.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP previous = SelectObject(dc, bitmap);
    ASSERT_TRUE(SavePng(dc, (dir_ / "dc.png").string()));
    EXPECT_EQ(ReadPng(dir_ / "dc.png"), colours);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(Pictures, PngOfAWindowCoversTheWholeWindow) {
    WNDCLASS wc;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "Snap";
    ASSERT_TRUE(RegisterClass(wc));
    const HWND hwnd = CreateWindowEx(0, "Snap", "snap", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                     40, 30, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hwnd);
    const HDC dc = GetWindowDC(hwnd);
    SetPixel(dc, 0, 0, RGB(10, 20, 30));
    SetPixel(dc, 39, 29, RGB(40, 50, 60));
    ASSERT_TRUE(SavePng(dc, (dir_ / "window.png").string()));
    ReleaseDC(hwnd, dc);

    const auto rows = ReadPng(dir_ / "window.png");
    ASSERT_EQ(rows.size(), 30u);
    ASSERT_EQ(rows[0].size(), 40u);
    EXPECT_EQ(rows[0][0], RGB(10, 20, 30));
    EXPECT_EQ(rows[29][39], RGB(40, 50, 60));
}

TEST_F(Pictures, PngWithNothingToWriteOrNowhereToWriteFails) {
    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    EXPECT_FALSE(SavePng(bitmap, (dir_ / "missing" / "x.png").string()));
    EXPECT_FALSE(SavePng(HBITMAP(), (dir_ / "y.png").string()));
    const HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    EXPECT_FALSE(SavePng(deleted, (dir_ / "z.png").string()));
    EXPECT_FALSE(fs::exists(dir_ / "y.png"));
    EXPECT_FALSE(fs::exists(dir_ / "z.png"));
    DeleteObject(bitmap);
}

}  // namespace
