// Fonts and text: the stand-in faces and their widths, TextOut and DrawText
// pixels in small memory bitmaps, the built-in symbols, and bad input.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextLayout.h"
#include "platform/host/testdriver/TestDriver.h"
#include "platform/win/Win.h"

namespace {

using namespace plat;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Only height, weight and face name are set. A negative height asks for the character height in
// pixels, so the default -11 is the 11-pixel size that the width table in StandInWidthsAt11Pixels
// is written for.
LOGFONT Face(const char* name, LONG height = -11, LONG weight = FW_NORMAL) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfFaceName = name;
    return lf;
}

// A memory DC with a small white bitmap, black transparent text.
class Canvas {
  public:
    // The bitmap is selected before anything is drawn, and the DC's own bitmap is kept in old_ so
    // the destructor can put it back. Clearing to white with transparent black text means every
    // pixel later read is white, black or a grey between them.
    Canvas(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        old_ = SelectObject(dc_, bitmap_);
        Clear(kWhite);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, 0);
    }
    // The original font and bitmap are selected back before the created ones are deleted, so no
    // object is deleted while the DC still holds it. A non-null font_ means Use has run at least
    // once.
    ~Canvas() {
        if (font_) DeleteObject(SelectObject(dc_, oldFont_));
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The first call keeps the DC's own font in oldFont_ for the destructor. Each later call
    // deletes the font it replaces, which is the one the previous call created, so a canvas owns
    // at most one created font at a time.
    void Use(const LOGFONT& lf) {
        HFONT f = CreateFontIndirect(&lf);
        HFONT previous = SelectObject(dc_, f);
        if (font_)
            DeleteObject(previous);
        else
            oldFont_ = previous;
        font_ = f;
    }
    void Clear(COLORREF color) {
        RECT all{0, 0, width_, height_};
        // The brush is needed only for this one fill, so it is deleted straight after.
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    // Pixels come out row by row from the top, so two canvases of the same size compare equal
    // exactly when every pixel matches. The DrawText tests rely on this to compare against TextOut
    // drawn at a computed place.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) out.push_back(At(x, y));
        return out;
    }
    // The smallest rectangle holding every pixel that is not `background`.
    RECT Ink(COLORREF background = kWhite) const {
        // The rectangle starts inverted so that the first inked pixel sets all four edges. Right
        // and bottom are exclusive: ink only at (5,3) gives {5,3,6,4}.
        RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        // The left edge never moved, so no pixel differed from the background. The empty RECT{}
        // that comes back is what tests compare against to mean "nothing drawn".
        if (r.left == INT_MAX) return RECT{};
        return r;
    }
    SIZE Extent(const std::string& text) const {
        SIZE s;
        // A failed measurement is recorded as a test failure, but s is still returned, so callers
        // go on with whatever it holds.
        EXPECT_TRUE(GetTextExtentPoint32(dc_, text, &s));
        return s;
    }

  private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_, old_;
    HFONT font_, oldFont_;
};

// Platform state is reset both before and after each test, so windows, classes and DCs made by one
// test never reach the next.
class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetPlatform(); }
    void TearDown() override { test::ResetPlatform(); }
};

// --- Faces -----------------------------------------------------------------

TEST(FontSubstitution, TheProgramsFacesBecomeLiberationFamilies) {
    // The inputs cover padded and lower-case spellings, an unknown name and an empty name. All of
    // them fall back to Liberation Sans, except Marlett, which keeps a family of its own.
    struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Tahoma", "Liberation Sans"},
        {"  ms sans serif ", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"No Such Face 123", "Liberation Sans"},
        {"", "Liberation Sans"},
        {"MARLETT", "Marlett"},
    };
    // The face is streamed after the check, so a failing case names itself in the output.
    for (const auto& c : cases) EXPECT_EQ(detail::SubstituteFamily(c.face), c.family) << c.face;
}

// Every bold and italic combination of Tahoma must resolve to a real file of that style. Because
// of that, neither synthetic flag may be set.
TEST(FontSubstitution, StylesComeFromTheirOwnFiles) {
    struct {
        bool bold, italic;
        const char* file;
    } cases[] = {
        {false, false, "LiberationSans-Regular.ttf"},
        {true, false, "LiberationSans-Bold.ttf"},
        {false, true, "LiberationSans-Italic.ttf"},
        {true, true, "LiberationSans-BoldItalic.ttf"},
    };
    for (const auto& c : cases) {
        detail::FontFile f = detail::FindFontFile("Tahoma", c.bold, c.italic);
        EXPECT_EQ(f.source, detail::FontSource::File);
        EXPECT_EQ(f.family, "Liberation Sans");
        // Only the file name is checked, by substring, not the directory it sits in.
        EXPECT_NE(f.path.find(c.file), std::string::npos) << f.path;
        EXPECT_FALSE(f.syntheticBold || f.syntheticItalic) << f.path;
    }
    // Marlett is served from a source of its own rather than from a file.
    EXPECT_EQ(detail::FindFontFile("Marlett", false, false).source, detail::FontSource::Marlett);
}

bool FontconfigLoaded() {
    // RTLD_NOLOAD makes dlopen only report whether the library is already in the process, without
    // loading it. The handle it returns still holds a reference, so it is closed at once.
    void* library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (library) ::dlclose(library);
    return library != nullptr;
}

TEST(FontSubstitution, FontconfigAnswersOnlyForTheFamilyAsked) {
    struct {
        const char* family;
        bool bold, italic;
        const char* file;  // nullptr: no answer
    } cases[] = {
        {"Liberation Sans", false, false, "LiberationSans-Regular.ttf"},
        {"liberation sans", true, true, "LiberationSans-BoldItalic.ttf"},
        {"Liberation Serif", true, false, "LiberationSerif-Bold.ttf"},
        {"Liberation Mono", false, true, "LiberationMono-Italic.ttf"},
        // fontconfig offers its default family for this; it is refused.
        {"No Such Face 123", false, false, nullptr},
    };
    // For a found case, the family must come back exactly as asked, in the same spelling,
    // including the lower-case one. This shows the answer was matched to the request and is not
    // fontconfig's own default.
    for (const auto& c : cases) {
        detail::FontFile f;
        const bool found = detail::AskFontconfig(c.family, c.bold, c.italic, f);
        // ASSERT stops the test at the first wrong answer. The path is printed so a refused family
        // shows what fontconfig offered.
        ASSERT_EQ(found, c.file != nullptr) << c.family << " answered " << f.path;
        if (!found) continue;
        EXPECT_EQ(f.source, detail::FontSource::File);
        EXPECT_EQ(f.family, c.family);
        EXPECT_NE(f.path.find(c.file), std::string::npos) << f.path;
        EXPECT_FALSE(f.syntheticBold || f.syntheticItalic) << f.path;
    }
}

// fontconfig costs memory at every start-up, so it is loaded only when a
// question needs it: the packaged files answer without it. Run in a process
// of its own, which nothing has asked before.
TEST(FontSubstitution, FontconfigIsLoadedOnlyWhenAsked) {
    // The threadsafe style re-runs the test binary for the child, so the child starts with nothing
    // loaded by earlier tests in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 whatever the checks find. The outcome is therefore judged only by
    // matching the stderr line against the expected text: fontconfig absent before the question,
    // then the question answered and the library present.
    EXPECT_EXIT(
        {
            for (const char* face : {"Tahoma", "MS Sans Serif", "Times New Roman", "Courier New"})
                for (int style = 0; style < 4; ++style) {
                    const detail::FontFile file =
                        detail::FindFontFile(face, (style & 1) != 0, (style & 2) != 0);
                    // Loading and measuring make the engine actually read each packaged file, so a
                    // lazy load of fontconfig cannot hide behind work that was never done.
                    auto font = detail::LoadFontFrom(file, Face(face));
                    detail::MeasureText(*font, "Today");
                }
            const bool before = FontconfigLoaded();
            detail::FontFile f;
            const bool found = detail::AskFontconfig("Liberation Sans", true, false, f);
            std::fprintf(stderr, "loaded before asking: %d; found: %d, loaded: %d\n", before, found,
                         FontconfigLoaded());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "loaded before asking: 0; found: 1, loaded: 1");
}

// A white 32-bit surface of our own, for the engine without device contexts.
struct Bits {
    int width, height;
    std::vector<uint8_t> bytes;
    detail::Surface surface;
    // All w*h*4 bytes start at 255, so every pixel starts white. Each row is w*4 bytes long with 4
    // bytes per pixel. bytes is declared before surface so that the vector exists before surface
    // takes its data pointer.
    Bits(int w, int h)
        : width(w), height(h), bytes(static_cast<size_t>(w) * h * 4, 255), surface{bytes.data(),
                                                                                   w,
                                                                                   h,
                                                                                   w * 4,
                                                                                   4,
                                                                                   false} {}
    detail::TextPaint Paint() const {
        // The paint rectangle covers the whole surface, so nothing drawn inside the bitmap is
        // clipped.
        return detail::TextPaint{surface, RECT{0, 0, width, height}};
    }
    // The inked columns of one row.
    std::vector<int> InkIn(int y) const {
        std::vector<int> xs;
        // Any pixel that is not pure white counts, so faint anti-aliased edges count as ink too.
        for (int x = 0; x < width; ++x)
            if (surface.Get(x, y) != kWhite) xs.push_back(x);
        return xs;
    }
    bool Blank() const {
        for (int y = 0; y < height; ++y)
            if (!InkIn(y).empty()) return false;
        return true;
    }
};

// What this process has open: the targets of its file descriptors.
std::vector<std::string> OpenFiles() {
    std::vector<std::string> out;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        out.push_back(std::filesystem::read_symlink(fd.path(), error).string());
    }
    return out;
}

// Five bad paths are tried: a missing file, a text file, an empty file, a truncated copy of the
// real font, and a directory. Each must fall back to source None with a usable line height and
// width, yet draw nothing.
TEST(FontEngine, AFileThatCannotBeReadGivesABlankFaceThatStillMeasures) {
    const std::string dir = ::testing::TempDir();
    const std::string garbage = dir + "/not-a-font.ttf";
    const std::string empty = dir + "/empty.ttf";
    const std::string cut = dir + "/cut-short.ttf";
    std::ofstream(garbage) << "this is not a font file";
    // The temporary stream creates the empty file and closes it at the end of the statement.
    std::ofstream{empty};
    {
        // The table directory and the first tables, the rest missing.
        std::ifstream whole(detail::FindFontFile("Tahoma", false, false).path, std::ios::binary);
        // The first 12000 bytes of the real regular file are taken. gcount writes only what was
        // actually read, in case the file is shorter.
        std::vector<char> head(12000);
        whole.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(cut, std::ios::binary).write(head.data(), whole.gcount());
    }
    // The count is taken after the helper files are closed, so only descriptors left open by the
    // failed loads can make it grow.
    const size_t openBefore = OpenFiles().size();
    for (const std::string& path :
         {std::string("/nonexistent/font.ttf"), garbage, empty, cut, dir}) {
        detail::FontFile file;
        file.source = detail::FontSource::File;
        file.family = "Liberation Sans";
        file.path = path;
        auto font = detail::LoadFontFrom(file, Face("Tahoma"));
        EXPECT_EQ(font->File().source, detail::FontSource::None) << path;
        EXPECT_GT(font->LineHeight(), 11) << path;
        EXPECT_GT(detail::MeasureText(*font, "Today"), 0) << path;
        Bits bits(40, 16);
        detail::DrawTextLine(*font, bits.Paint(), 0, 0, "Today");
        EXPECT_TRUE(bits.Blank()) << path;
    }
    // Nothing is left open by a face that failed.
    EXPECT_EQ(OpenFiles().size(), openBefore);
    // Only the files made here are removed; the temporary directory itself is left.
    for (const std::string& path : {garbage, empty, cut}) std::remove(path.c_str());
}

// The files are read as glyphs are needed, not mapped (every mapped page
// touched would stay resident), and each is open once however many sizes
// and styles are drawn from it.
TEST(FontEngine, FontFilesAreReadNotMappedAndOpenOncePerFile) {
    // The slanted font shares the regular file's path, so six of the nine fonts are drawn from one
    // file and three from the bold file.
    const detail::FontFile regular = detail::FindFontFile("Tahoma", false, false);
    const detail::FontFile bold = detail::FindFontFile("Tahoma", true, false);
    detail::FontFile slanted = regular;
    slanted.syntheticItalic = true;
    std::vector<std::shared_ptr<detail::LoadedFont>> fonts;
    for (LONG height : {-11, -13, 20}) {
        fonts.push_back(detail::LoadFontFrom(regular, Face("Tahoma", height)));
        fonts.push_back(detail::LoadFontFrom(bold, Face("Tahoma", height, FW_BOLD)));
        fonts.push_back(detail::LoadFontFrom(slanted, Face("Tahoma", height)));
    }
    // Drawing makes glyphs actually get read from each file before mappings and descriptors are
    // inspected.
    for (auto& font : fonts) {
        ASSERT_EQ(font->File().source, detail::FontSource::File);
        Bits bits(120, 30);
        detail::DrawTextLine(*font, bits.Paint(), 0, 0, "September");
        EXPECT_FALSE(bits.Blank());
    }

    // /proc/self/maps names each mapped file by path, so a mapped font would show up here. fonts
    // still holds every font, so all the files are expected to be open at this point.
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    const std::vector<std::string> open = OpenFiles();
    for (const std::string& path : {regular.path, bold.path}) {
        EXPECT_EQ(mapped.find(path), std::string::npos) << path;
        // Exactly one descriptor per path, though several sizes and styles use each file.
        EXPECT_EQ(std::count(open.begin(), open.end(), path), 1) << path;
    }
}

TEST(FontEngine, StylesAreSynthesisedWhenAFamilyLacksTheirFiles) {
    const detail::FontFile regular = detail::FindFontFile("Tahoma", false, false);
    detail::FontFile bold = regular, italic = regular;
    bold.syntheticBold = true;
    italic.syntheticItalic = true;
    auto plain = detail::LoadFontFrom(regular, Face("Tahoma", -20));
    auto heavy = detail::LoadFontFrom(bold, Face("Tahoma", -20, FW_BOLD));
    auto slanted = detail::LoadFontFrom(italic, Face("Tahoma", -20));
    // Synthetic bold widens the advance, while synthetic italic slants the glyphs without changing
    // the advance.
    EXPECT_GT(detail::MeasureText(*heavy, "Today"), detail::MeasureText(*plain, "Today"));
    EXPECT_EQ(detail::MeasureText(*slanted, "Today"), detail::MeasureText(*plain, "Today"));

    // An "l" stands upright in the regular face and leans right in the slanted one.
    Bits upright(20, 24), leaning(20, 24);
    detail::DrawTextLine(*plain, upright.Paint(), 4, 0, "l");
    detail::DrawTextLine(*slanted, leaning.Paint(), 4, 0, "l");
    // Row 5 is near the top of the "l" and Ascent()-1 is its last row above the baseline. The
    // leftmost inked column is compared at each: equal when upright, further right at the top when
    // leaning.
    const int top = 5, bottom = plain->Ascent() - 1;
    ASSERT_FALSE(upright.InkIn(top).empty());
    ASSERT_FALSE(leaning.InkIn(top).empty());
    EXPECT_EQ(upright.InkIn(top).front(), upright.InkIn(bottom).front());
    EXPECT_GT(leaning.InkIn(top).front(), leaning.InkIn(bottom).front());
}

// The layout of the program is sized for Tahoma 8.25 pt; the stand-in must
// keep these widths (bold "Today" has 35 pixels).
TEST_F(TextTest, StandInWidthsAt11Pixels) {
    // Measuring needs only a DC, so a tiny canvas is enough. Each extent is 13 pixels high, the
    // cell height, even for the empty string, whose width is 0. The unknown face measures like MS
    // Sans Serif.
    Canvas c(8, 8);
    struct {
        const char* face;
        LONG weight;
        const char* text;
        LONG width;
    } cases[] = {
        {"Tahoma", FW_BOLD, "Today", 33},
        {"Tahoma", FW_NORMAL, "September", 53},
        {"Tahoma", FW_BOLD, "September", 57},
        {"Tahoma", FW_NORMAL, "Zelto Indonesian Calendar", 127},
        {"MS Sans Serif", FW_NORMAL, "Today", 31},
        {"Face That Is Nowhere", FW_NORMAL, "Today", 31},
        {"Tahoma", FW_NORMAL, "", 0},
    };
    for (const auto& t : cases) {
        // Use deletes the previous case's font, so the cases share one canvas without leaking.
        c.Use(Face(t.face, -11, t.weight));
        EXPECT_EQ(c.Extent(t.text), (SIZE{t.width, 13}))
            << t.face << " " << t.weight << " " << t.text;
    }
}

TEST_F(TextTest, MetricsFollowTheLogFont) {
    Canvas c(8, 8);
    TEXTMETRIC tm;
    // With nothing selected a DC uses the 8 pt GUI font.
    ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(c.Extent("Today").cx, 31);

    LOGFONT lf = Face("Tahoma", -11, FW_BOLD);
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfCharSet = 178;
    c.Use(lf);
    ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
    // For the 11-pixel face the ascent is 10, so the descent is 3.
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmInternalLeading, 2);  // 13-pixel cell for 11-pixel characters
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmItalic, 1);
    EXPECT_EQ(tm.tmUnderlined, 1);
    EXPECT_EQ(tm.tmStruckOut, 0);
    EXPECT_EQ(tm.tmCharSet, 178);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);

    // A positive height is the cell height: 13 gives the same font as -11.
    c.Use(Face("Tahoma", 13));
    ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(c.Extent("September").cx, 53);

    // Larger sizes grow.
    c.Use(Face("Tahoma", -20));
    ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
    // Only growth is checked at -20, not exact numbers.
    EXPECT_GT(tm.tmHeight, 20);
    EXPECT_GT(c.Extent("September").cx, 53);
}

// --- TextOut ---------------------------------------------------------------

TEST_F(TextTest, TransparentTextBlendsTheTextColourOverTheBackground) {
    // A small normal face and a large bold one; only the large one is expected to have stems wide
    // enough for fully covered pixels.
    struct {
        LONG height, weight;
    } cases[] = {{-11, FW_NORMAL}, {-20, FW_BOLD}};
    for (const auto& t : cases) {
        Canvas c(100, 30);
        c.Use(Face("Tahoma", t.height, t.weight));
        SetTextColor(c.dc(), kRed);
        // The text origin is (5,3), so its ink must lie within the cell that starts there and is
        // as large as the measured extent.
        ASSERT_TRUE(TextOut(c.dc(), 5, 3, "Today"));

        const SIZE ext = c.Extent("Today");
        const RECT ink = c.Ink();
        EXPECT_GE(ink.left, 5);
        EXPECT_LE(ink.right, 5 + ext.cx);
        EXPECT_GE(ink.top, 3);
        EXPECT_LE(ink.bottom, 3 + ext.cy);
        // A margin of up to 4 pixels is allowed between the advance width and the inked width, for
        // the glyphs' side bearings.
        EXPECT_GT(ink.right - ink.left, ext.cx - 4);  // the text is all there

        // Every pixel is white, red, or a mix of the two (grey anti-aliasing);
        // the strongest coverage comes close to the text colour.
        int partial = 0, solid = 0;
        BYTE darkest = 255;
        for (COLORREF p : c.Pixels()) {
            // Red over white keeps the red channel at 255 and lowers green and blue together. So a
            // pixel that breaks either check is not a plain mix of the two colours.
            ASSERT_EQ(GetRValue(p), 255);
            ASSERT_EQ(GetGValue(p), GetBValue(p));
            // The lowest green value marks the strongest coverage: 0 would be solid red.
            darkest = std::min(darkest, GetGValue(p));
            if (p == kRed)
                ++solid;
            else if (p != kWhite)
                ++partial;
        }
        EXPECT_GT(partial, 10);
        EXPECT_LT(darkest, 60);
        // Stems of the large bold face are fully covered: exactly the text colour.
        if (t.height == -20) {
            EXPECT_GT(solid, 20);
        }
    }
}

// A bottom-up 24-bit DIB section gets the same pixels as a 32-bit bitmap.
TEST_F(TextTest, TextInADibSectionMatchesACompatibleBitmap) {
    Canvas compatible(40, 16);
    compatible.Use(Face("Tahoma"));
    SetTextColor(compatible.dc(), kRed);
    TextOut(compatible.dc(), 1, 2, "Today");
    // Something must be drawn, or the comparison below would pass on two blank images.
    ASSERT_NE(compatible.Ink(), RECT{});

    HDC dc = CreateCompatibleDC(nullptr);
    // A zeroed header with a positive height gives a bottom-up DIB, and 24 bits gives 3 bytes per
    // pixel. The engine has to store rows in reverse and pack them differently, yet GetPixel must
    // read the same colours at the same coordinates.
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 40;
    info.bmiHeader.biHeight = 16;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib && bits);
    HBITMAP old = SelectObject(dc, dib);
    RECT all{0, 0, 40, 16};
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(dc, &all, white);
    DeleteObject(white);
    LOGFONT lf = Face("Tahoma");
    HFONT font = CreateFontIndirect(&lf);
    HFONT oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kRed);
    TextOut(dc, 1, 2, "Today");
    // ASSERT stops at the first differing pixel and reports where it is.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(GetPixel(dc, x, y), compatible.At(x, y)) << x << "," << y;
    // The font and the DIB are deselected before they are deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteObject(dib);
    DeleteDC(dc);
}

TEST_F(TextTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    Canvas c(60, 20);
    c.Use(Face("Tahoma"));
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), kBlue);
    SetTextColor(c.dc(), kWhite);
    ASSERT_TRUE(TextOut(c.dc(), 4, 2, "Today"));

    const SIZE ext = c.Extent("Today");
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The cell starts at the text origin (4,2) and is as large as the measured extent.
            // Nothing outside it may change.
            const bool inCell = x >= 4 && x < 4 + ext.cx && y >= 2 && y < 2 + ext.cy;
            const COLORREF p = c.At(x, y);
            if (!inCell) {
                ASSERT_EQ(p, kWhite) << x << "," << y;
            } else {
                // White text on blue: only blues and whites and mixes of them.
                ASSERT_EQ(GetRValue(p), GetGValue(p)) << x << "," << y;
            }
        }
    // The cell's top-left and bottom-right corners are checked on the assumption that no glyph
    // reaches them, so they show the background fill alone.
    EXPECT_EQ(c.At(4, 2), kBlue);
    EXPECT_EQ(c.At(4 + ext.cx - 1, 2 + ext.cy - 1), kBlue);
}

TEST_F(TextTest, TextOutInAChildWindowUsesItsOriginAndClip) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TextHost";
    ASSERT_TRUE(RegisterClass(wc));
    // The child sits at (20,10) and is 25 by 20, so it covers x from 20 to 44 and y from 10 to 29
    // of the parent's client area.
    HWND top = CreateWindowEx(0, "TextHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, nullptr,
                              nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, "TextHost", "", WS_CHILD | WS_VISIBLE, 20, 10, 25, 20, top,
                                nullptr, nullptr, nullptr);
    ASSERT_TRUE(top && child);
    // Any pending paint is run now, so it cannot land after the white fill below.
    UpdateWindow(top);

    HDC whole = GetDC(top);
    RECT all{0, 0, 100, 40};
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(whole, &all, white);
    DeleteObject(white);
    ReleaseDC(top, whole);

    HDC dc = GetDC(child);
    SetBkMode(dc, TRANSPARENT);
    // Child coordinates (2,1) are (22,11) in the parent. Text that spilled past the child's edges
    // would show as ink outside it.
    ASSERT_TRUE(TextOut(dc, 2, 1, "WWWWWWWWWW"));  // far wider than the child
    ReleaseDC(child, dc);

    bool inkInside = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool inChild = x >= 20 && x < 45 && y >= 10 && y < 30;
            // Pixels are read through the parent, so any ink that escaped the child's clip would
            // be seen.
            const COLORREF p = test::ClientPixel(top, x, y);
            if (!inChild) {
                ASSERT_EQ(p, kWhite) << x << "," << y;
            } else if (p != kWhite) {
                inkInside = true;
                EXPECT_GE(x, 22);
                EXPECT_GE(y, 11);
            }
        }
    EXPECT_TRUE(inkInside);
}

// --- DrawText ----------------------------------------------------------------

// Each alignment draws exactly what TextOut draws at the expected place.
TEST_F(TextTest, DrawTextAlignsLikeTextOutAtTheComputedPlace) {
    const std::string text = "Today";
    // The probe only measures; a 1 by 1 bitmap is enough.
    Canvas probe(1, 1);
    probe.Use(Face("Tahoma"));
    const SIZE ext = probe.Extent(text);
    const RECT box{3, 2, 83, 24};  // 80 x 22
    struct {
        UINT format;
        int x, y;
        int result;
    } cases[] = {
        {DT_SINGLELINE, 3, 2, 13},
        {DT_SINGLELINE | DT_RIGHT, 83 - ext.cx, 2, 13},
        {DT_SINGLELINE | DT_CENTER, 3 + (80 - ext.cx) / 2, 2, 13},
        {DT_SINGLELINE | DT_VCENTER, 3, 2 + (22 - 13) / 2, (22 - 13) / 2 + 13},
        {DT_SINGLELINE | DT_BOTTOM, 3, 24 - 13, 22},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 3 + (80 - ext.cx) / 2, 2 + (22 - 13) / 2,
         (22 - 13) / 2 + 13},
        {DT_RIGHT | DT_BOTTOM, 83 - ext.cx, 2, 13},  // bottom needs a single line
        {DT_NOPREFIX | DT_NOCLIP, 3, 2, 13},
    };
    for (const auto& t : cases) {
        Canvas drawn(90, 30), expected(90, 30);
        drawn.Use(Face("Tahoma"));
        expected.Use(Face("Tahoma"));
        RECT r = box;
        EXPECT_EQ(DrawText(drawn.dc(), text, -1, &r, t.format), t.result) << std::hex << t.format;
        // Without DT_CALCRECT the rectangle passed in must not be written back.
        EXPECT_EQ(r, box) << "drawing leaves the rectangle alone";
        TextOut(expected.dc(), t.x, t.y, text);
        EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << std::hex << t.format;
    }
}

TEST_F(TextTest, CalcRectMeasuresLinesWithoutDrawing) {
    Canvas c(40, 40);
    c.Use(Face("Tahoma"));
    const LONG today = c.Extent("Today").cx, sept = c.Extent("September").cx;
    const LONG indo = c.Extent("Indonesian").cx;
    struct {
        std::string text;
        UINT format;
        // A newline under DT_SINGLELINE adds no width: the line measures as the two words joined.
        // CR LF counts as one break and a lone CR as another, giving three lines. A trailing
        // newline adds an empty second line. Under DT_CALCRECT, an ellipsis flag still reports the
        // full width.
        LONG width, height;
    } cases[] = {
        {"Today", DT_SINGLELINE, today, 13},
        {"Today\nSeptember", DT_SINGLELINE, c.Extent("TodaySeptember").cx, 13},
        {"Today\nSeptember", 0, sept, 26},
        {"Today\r\nSeptember\rToday", 0, sept, 39},
        {"Today\n", 0, today, 26},
        {"Zelto Indonesian Calendar", DT_WORDBREAK, indo, 39},  // 60 px wide: a word a line
        {"&Today", DT_SINGLELINE, today, 13},
        {"&Today", DT_SINGLELINE | DT_NOPREFIX, c.Extent("&Today").cx, 13},
        {"A&&B", DT_SINGLELINE, c.Extent("A&B").cx, 13},
        {"Zelto Indonesian Calendar", DT_SINGLELINE | DT_END_ELLIPSIS,
         c.Extent("Zelto Indonesian Calendar").cx, 13},
    };
    for (const auto& t : cases) {
        // The rectangle starts 60 wide and 1 high at (10,5). DT_CALCRECT keeps left and top and
        // sets right and bottom to fit the widest line and all the lines. The 60-pixel width is
        // also what word breaking wraps against.
        RECT r{10, 5, 70, 6};
        EXPECT_EQ(DrawText(c.dc(), t.text, -1, &r, t.format | DT_CALCRECT), t.height) << t.text;
        EXPECT_EQ(r, (RECT{10, 5, 10 + t.width, 5 + t.height})) << t.text;
    }
    EXPECT_EQ(c.Ink(), RECT{}) << "measuring draws nothing";
}

TEST_F(TextTest, WordBreakPutsEachWrappedLineBelowTheLast) {
    Canvas wrapped(70, 45), lines(70, 45);
    wrapped.Use(Face("Tahoma"));
    lines.Use(Face("Tahoma"));
    RECT r{0, 0, 60, 45};
    // Three wrapped lines of 13 pixels give 39.
    EXPECT_EQ(DrawText(wrapped.dc(), "Zelto Indonesian Calendar", -1, &r, DT_WORDBREAK | DT_CENTER),
              39);
    for (auto [y, word] : {std::pair{0, "Zelto"}, {13, "Indonesian"}, {26, "Calendar"}})
        TextOut(lines.dc(), (60 - lines.Extent(word).cx) / 2, y, word);
    EXPECT_EQ(wrapped.Pixels(), lines.Pixels());
}

TEST_F(TextTest, MnemonicsUnderlineOneCharacter) {
    Canvas marked(40, 16), plain(40, 16);
    marked.Use(Face("Tahoma"));
    plain.Use(Face("Tahoma"));
    RECT r{0, 0, 40, 16};
    DrawText(marked.dc(), "&File", -1, &r, DT_SINGLELINE);
    DrawText(plain.dc(), "File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    const LONG f = plain.Extent("F").cx;

    // The only difference is one solid row under the "F".
    int underlineRow = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) {
            if (marked.At(x, y) == plain.At(x, y)) continue;
            if (underlineRow < 0) underlineRow = y;
            EXPECT_EQ(y, underlineRow);
            EXPECT_LT(x, f);
        }
    // This row must lie past row 10, below the glyphs.
    ASSERT_GT(underlineRow, 10) << "below the baseline";
    // Black is 0, so every column under the "F" must be fully black in that row.
    for (int x = 0; x < f; ++x) EXPECT_EQ(marked.At(x, underlineRow), 0u) << x;

    // "&&" draws a single '&' and no underline; DT_NOPREFIX shows '&' as is.
    struct {
        const char* text;
        UINT format;
        const char* shown;
    } cases[] = {
        {"A&&B", 0, "A&B"},
        {"A&B", DT_NOPREFIX, "A&B"},
        {"AB&", 0, "AB"},
    };
    for (const auto& t : cases) {
        Canvas a(40, 16), b(40, 16);
        a.Use(Face("Tahoma"));
        b.Use(Face("Tahoma"));
        RECT box{0, 0, 40, 16};
        DrawText(a.dc(), t.text, -1, &box, DT_SINGLELINE | t.format);
        TextOut(b.dc(), 0, 0, t.shown);
        EXPECT_EQ(a.Pixels(), b.Pixels()) << t.text;
    }
}

TEST_F(TextTest, EllipsisShortensTextThatDoesNotFit) {
    const std::string text = "Zelto Indonesian Calendar";
    for (UINT flag : {DT_END_ELLIPSIS, DT_WORD_ELLIPSIS}) {
        Canvas drawn(90, 16), expected(90, 16);
        drawn.Use(Face("Tahoma"));
        expected.Use(Face("Tahoma"));
        RECT r{0, 0, 60, 16};
        // Both ellipsis flags are expected to give the same pixels for this text.
        DrawText(drawn.dc(), text, -1, &r, DT_SINGLELINE | flag);

        // The longest start of the text that fits with the dots after it.
        std::string shown;
        // The expected text is found by cutting one character at a time from the end and trimming
        // trailing spaces. The first start that fits together with "..." in 60 pixels is kept. A
        // result such as "Zelto ..." is impossible, since the space before the dots is trimmed.
        for (size_t n = text.size(); n > 0; --n) {
            std::string candidate = text.substr(0, n);
            while (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
            if (expected.Extent(candidate + "...").cx <= 60) {
                shown = candidate + "...";
                break;
            }
        }
        ASSERT_FALSE(shown.empty());
        TextOut(expected.dc(), 0, 0, shown);
        EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << shown;
        // Whatever was chosen, no ink may pass the rectangle's right edge.
        EXPECT_LE(drawn.Ink().right, 60);

        // Text that fits is left alone.
        Canvas fits(90, 16), asIs(90, 16);
        fits.Use(Face("Tahoma"));
        asIs.Use(Face("Tahoma"));
        RECT wide{0, 0, 90, 16};
        DrawText(fits.dc(), "Today", -1, &wide, DT_SINGLELINE | flag);
        TextOut(asIs.dc(), 0, 0, "Today");
        EXPECT_EQ(fits.Pixels(), asIs.Pixels());
    }
}

TEST_F(TextTest, DrawTextClipsToItsRectangleUnlessNoClip) {
    for (UINT flag : {0u, DT_NOCLIP}) {
        Canvas c(60, 30);
        c.Use(Face("Tahoma"));
        // The rectangle is 10 by 5 at (5,5), far smaller than five W's and a 13-pixel line.
        // Unclipped, the ink must run beyond x 30 and below y 10. Clipped, it must stay inside the
        // rectangle, with the part that fits still drawn.
        RECT r{5, 5, 15, 10};
        DrawText(c.dc(), "WWWWW", -1, &r, DT_SINGLELINE | flag);
        const RECT ink = c.Ink();
        if (flag == DT_NOCLIP) {
            EXPECT_GT(ink.right, 30);
            EXPECT_GT(ink.bottom, 10);
        } else {
            EXPECT_GE(ink.left, 5);
            EXPECT_LE(ink.right, 15);
            EXPECT_LE(ink.bottom, 10);
            EXPECT_GT(ink.right, ink.left) << "what fits is drawn";
        }
    }
}

TEST_F(TextTest, OpaqueDrawTextFillsOnlyTheTextCells) {
    Canvas c(80, 40);
    c.Use(Face("Tahoma"));
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), kBlue);
    SetTextColor(c.dc(), kWhite);
    RECT r{0, 0, 80, 40};
    // Without DT_SINGLELINE the newline splits the text into two centred lines at y 0 and 13.
    DrawText(c.dc(), "Sun\nSeptember", -1, &r, DT_CENTER);
    const LONG sun = c.Extent("Sun").cx, sept = c.Extent("September").cx;
    const LONG sunLeft = (80 - sun) / 2, septLeft = (80 - sept) / 2;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            // Each line's cell is as wide as that line, not the rectangle. So the blue fill covers
            // only those two spans, and rows from 26 down stay white.
            const bool cell = (y < 13 && x >= sunLeft && x < sunLeft + sun) ||
                              (y >= 13 && y < 26 && x >= septLeft && x < septLeft + sept);
            if (!cell) {
                ASSERT_EQ(c.At(x, y), kWhite) << x << "," << y;
            }
        }
    EXPECT_EQ(c.At(sunLeft, 0), kBlue);
    // Row 25 is the last row of the second line's cell.
    EXPECT_EQ(c.At(septLeft, 25), kBlue);
}

TEST_F(TextTest, UnderlineAndStrikeOutFontsDrawSolidRows) {
    struct {
        BYTE underline, strikeOut;
    } cases[] = {{1, 0}, {0, 1}, {1, 1}};
    Canvas plain(50, 16);
    plain.Use(Face("Tahoma"));
    TextOut(plain.dc(), 0, 0, "xxxx");
    // The plain drawing is a reference. A row counts as a line only where it is solid black across
    // the text while the plain text at the middle column is not black, so solid rows of glyph
    // strokes are not counted.
    const LONG width = plain.Extent("xxxx").cx;
    for (const auto& t : cases) {
        LOGFONT lf = Face("Tahoma");
        lf.lfUnderline = t.underline;
        lf.lfStrikeOut = t.strikeOut;
        Canvas c(50, 16);
        c.Use(lf);
        TextOut(c.dc(), 0, 0, "xxxx");
        int solidRows = 0;
        for (int y = 0; y < 16; ++y) {
            bool solid = true;
            for (int x = 0; x < width; ++x) solid = solid && c.At(x, y) == 0;
            if (solid && plain.At(width / 2, y) != 0) ++solidRows;
            // The column just past the advance must stay white: lines end where the text does.
            EXPECT_EQ(c.At(width, y), kWhite) << "lines stop at the text's end";
        }
        EXPECT_EQ(solidRows, t.underline + t.strikeOut);
    }
}

TEST_F(TextTest, NonAsciiTextDraws) {
    Canvas c(40, 16);
    c.Use(Face("Tahoma"));
    EXPECT_GT(c.Extent("\xC3\x84").cx, 0);  // Ä
    // The width of two characters equals the sum of their widths on their own, so no spacing is
    // added between them.
    EXPECT_EQ(c.Extent("A\xC3\x84").cx, c.Extent("A").cx + c.Extent("\xC3\x84").cx);
    TextOut(c.dc(), 0, 0, "\xE2\x82\xAC");  // €
    EXPECT_NE(c.Ink(), RECT{});
}

// --- The symbol face ----------------------------------------------------------

struct Shape {
    std::vector<std::vector<bool>> on;
    bool operator==(const Shape&) const = default;
    // Each row is reversed, so the shape is swapped left to right.
    Shape Mirrored() const {
        Shape m = *this;
        for (auto& row : m.on) std::reverse(row.begin(), row.end());
        return m;
    }
    // The order of the rows is reversed, so the shape is swapped top to bottom.
    Shape Flipped() const {
        Shape m = *this;
        std::reverse(m.on.begin(), m.on.end());
        return m;
    }
    // Rows become columns, so an up arrow becomes a left arrow. An empty shape gives an empty
    // result.
    Shape Transposed() const {
        Shape m;
        const size_t h = on.size(), w = h ? on[0].size() : 0;
        m.on.assign(w, std::vector<bool>(h));
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) m.on[x][y] = on[y][x];
        return m;
    }
    // The shape without the empty rows and columns around it.
    Shape Cropped() const {
        // Bounds start inverted. For a shape with no pixel set, top stays above bottom, the copy
        // loop never runs and the result is empty.
        int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
        for (int y = 0; y < static_cast<int>(on.size()); ++y)
            for (int x = 0; x < static_cast<int>(on[y].size()); ++x)
                if (on[y][x]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        Shape m;
        for (int y = top; y <= bottom; ++y)
            m.on.emplace_back(on[y].begin() + left, on[y].begin() + right + 1);
        return m;
    }
    int Count() const {
        int n = 0;
        for (auto& row : on) n += static_cast<int>(std::count(row.begin(), row.end(), true));
        return n;
    }
};

// Draws one symbol in a size x size cell; every pixel must be either the
// background or the text colour (whole pixels, no smearing).
Shape Symbol(const char* symbol, int size) {
    Canvas c(size, size);
    c.Use(Face("Marlett", -size));
    // Every symbol must advance and stand exactly one cell in both directions, so the whole cell
    // is read below.
    EXPECT_EQ(c.Extent(symbol), (SIZE{size, size}));
    TextOut(c.dc(), 0, 0, symbol);
    Shape s;
    s.on.assign(size, std::vector<bool>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const COLORREF p = c.At(x, y);
            EXPECT_TRUE(p == 0 || p == kWhite) << symbol << " at " << size << ": " << x << "," << y;
            s.on[y][x] = p == 0;
        }
    return s;
}

TEST_F(TextTest, MarlettSymbolsAreCrispAndShapedAtMenuSizes) {
    // Each size from 8 to 13 pixels is checked; SCOPED_TRACE tags any failure with the size.
    for (int size = 8; size <= 13; ++size) {
        SCOPED_TRACE(size);
        // Compared without the blank margins of the cell.
        const Shape check = Symbol("b", size).Cropped(), bullet = Symbol("h", size).Cropped();
        const Shape cross = Symbol("r", size).Cropped();
        const Shape left = Symbol("3", size).Cropped(), right = Symbol("4", size).Cropped();
        const Shape up = Symbol("5", size).Cropped(), down = Symbol("6", size).Cropped();

        // Arrows are solid triangles pointing their way.
        EXPECT_EQ(left.Mirrored(), right);
        EXPECT_EQ(up.Flipped(), down);
        // Mirror and flip pairs tie the arrows to one another, and the transpose ties the vertical
        // arrows to the horizontal ones.
        EXPECT_EQ(up.Transposed(), left);
        EXPECT_GE(up.Count(), 4);
        // The up arrow's rows are scanned for the first inked row and for the first row with the
        // most pixels. The widest row must come after the tip, and the tip must be one pixel.
        int widest = 0, widestRow = -1, firstRow = -1;
        for (int y = 0; y < static_cast<int>(up.on.size()); ++y) {
            int n = static_cast<int>(std::count(up.on[y].begin(), up.on[y].end(), true));
            if (n && firstRow < 0) firstRow = y;
            if (n > widest) {
                widest = n;
                widestRow = y;
            }
        }
        EXPECT_GT(widestRow, firstRow) << "an up arrow is widest at the bottom";
        EXPECT_EQ(std::count(up.on[firstRow].begin(), up.on[firstRow].end(), true), 1)
            << "with a one-pixel tip";

        // The bullet is round and symmetric; the cross is symmetric both ways.
        EXPECT_EQ(bullet.Mirrored(), bullet);
        EXPECT_EQ(bullet.Flipped(), bullet);
        EXPECT_GE(bullet.Count(), 12);
        EXPECT_EQ(cross.Mirrored(), cross);
        EXPECT_EQ(cross.Flipped(), cross);
        EXPECT_GE(cross.Count(), 10);

        // A check mark: low on its left leg, high at its right end.
        EXPECT_GE(check.Count(), 10);
        // A check mark that equalled its own mirror image would be symmetric, which it must not
        // be.
        EXPECT_NE(check.Mirrored(), check);
        // Cropped, its top right and bottom rows are inked, its top left is not.
        const int w = static_cast<int>(check.on[0].size());
        EXPECT_TRUE(check.on.front()[w - 1]);
        EXPECT_FALSE(check.on.front()[0]);
        EXPECT_FALSE(check.on.back()[w - 1]);
        EXPECT_GE(check.on.size(), 5u);
    }
    // Other characters of the face are blank but take their room.
    EXPECT_EQ(Symbol("z", 11).Count(), 0);
}

// --- Bad input -----------------------------------------------------------------

TEST_F(TextTest, BadInputFailsQuietly) {
    Canvas c(30, 16);
    // A released DC.
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    SIZE s;
    TEXTMETRIC tm;
    RECT r{0, 0, 30, 16};
    EXPECT_FALSE(TextOut(gone, 0, 0, "x"));
    EXPECT_FALSE(GetTextExtentPoint32(gone, "x", &s));
    EXPECT_FALSE(GetTextMetrics(gone, &tm));
    EXPECT_EQ(DrawText(gone, "x", -1, &r, 0), 0);
    // A null rectangle or a null size pointer must fail on a valid DC too.
    EXPECT_EQ(DrawText(c.dc(), "x", -1, nullptr, 0), 0);
    EXPECT_FALSE(GetTextExtentPoint32(c.dc(), "x", nullptr));
    EXPECT_FALSE(CreateFontIndirect(nullptr));

    // Extreme heights are clamped, not trusted.
    for (LONG height : {LONG(INT_MIN), LONG(INT_MAX), LONG(-1), LONG(0)}) {
        c.Use(Face("Tahoma", height));
        ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
        EXPECT_GT(tm.tmHeight, 0);
        EXPECT_LT(tm.tmHeight, 1000);
        TextOut(c.dc(), 0, 0, "W");
    }

    // Broken UTF-8 measures one replacement per bad byte and never overreads.
    c.Use(Face("Tahoma"));
    // Widths are given in replacement characters. A lone lead byte gives one. A three-byte
    // sequence cut to two bytes gives two, one per byte. A stray byte before "A" gives one. An
    // overlong two-byte encoding gives two.
    const LONG replacement = c.Extent("\xEF\xBF\xBD").cx;
    EXPECT_EQ(c.Extent("\xC3").cx, replacement);
    EXPECT_EQ(c.Extent("\xE2\x82").cx, 2 * replacement);
    EXPECT_EQ(c.Extent("\xFF"
                       "A")
                  .cx,
              replacement + c.Extent("A").cx);
    EXPECT_EQ(c.Extent("\xC0\x80").cx, 2 * replacement);  // overlong

    // The count takes the first bytes; -1 or too many take all.
    RECT m{0, 0, 0, 0};
    // A count of 2 takes only "To", and 99, past the end, takes all five characters. m is reset
    // because DT_CALCRECT grows the rectangle from its left and top.
    DrawText(c.dc(), "Today", 2, &m, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(m.right, c.Extent("To").cx);
    m = RECT{};
    DrawText(c.dc(), "Today", 99, &m, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(m.right, c.Extent("Today").cx);

    // Empty text and empty rectangles draw nothing; a narrow one clips.
    RECT empty{10, 10, 10, 10};
    Canvas fresh(30, 16);
    fresh.Use(Face("Tahoma"));
    RECT tiny{0, 0, 3, 16};
    // The tiny rectangle is 3 pixels wide. The empty text and the zero-sized rectangle below must
    // add no ink. Whatever the first call draws must stay within x 3, even with ellipsis and word
    // breaking asked for.
    DrawText(fresh.dc(), "Today", -1, &tiny, DT_SINGLELINE | DT_END_ELLIPSIS | DT_WORDBREAK);
    DrawText(fresh.dc(), "", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    DrawText(fresh.dc(), "Today", -1, &empty, DT_SINGLELINE);
    EXPECT_LE(fresh.Ink().right, 3);
}

}  // namespace
