// Text speed: DrawText and measuring with the glyphs already cached, and
// the cost of a font's first use.
#include <benchmark/benchmark.h>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextLayout.h"
#include "platform/host/testdriver/TestDriver.h"

namespace {

using namespace plat;

const std::string kTitle = "Zelto Indonesian Calendar";

LOGFONT Tahoma(LONG weight = FW_NORMAL) {
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfWeight = weight;
    lf.lfFaceName = "Tahoma";
    return lf;
}

// A 236-pixel-wide memory DC, as wide as the program's window.
struct Scene {
    HDC dc;
    HBITMAP bitmap, oldBitmap;
    HFONT font, oldFont;

    explicit Scene(LONG weight = FW_NORMAL) {
        test::ResetPlatform();
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 236, 40);
        oldBitmap = SelectObject(dc, bitmap);
        LOGFONT lf = Tahoma(weight);
        font = CreateFontIndirect(&lf);
        oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    ~Scene() {
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void BM_DrawTextCached(benchmark::State& state) {
    Scene s;
    const UINT format = static_cast<UINT>(state.range(0));
    RECT r{0, 0, 236, 20};
    DrawText(s.dc, kTitle, -1, &r, format);  // warm the glyph cache
    for (auto _ : state) {
        RECT box{0, 0, 236, 20};
        benchmark::DoNotOptimize(DrawText(s.dc, kTitle, -1, &box, format));
    }
}
BENCHMARK(BM_DrawTextCached)
    ->Arg(DT_SINGLELINE | DT_NOPREFIX)
    ->Arg(DT_SINGLELINE | DT_CENTER | DT_VCENTER)
    ->Arg(DT_SINGLELINE | DT_END_ELLIPSIS);

void BM_DrawTextEllipsis(benchmark::State& state) {
    Scene s;
    RECT r{0, 0, 80, 20};
    DrawText(s.dc, kTitle, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    for (auto _ : state) {
        RECT box{0, 0, 80, 20};
        benchmark::DoNotOptimize(DrawText(s.dc, kTitle, -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS));
    }
}
BENCHMARK(BM_DrawTextEllipsis);

void BM_TextOutCached(benchmark::State& state) {
    Scene s;
    TextOut(s.dc, 0, 0, kTitle);
    for (auto _ : state) benchmark::DoNotOptimize(TextOut(s.dc, 0, 0, kTitle));
}
BENCHMARK(BM_TextOutCached);

void BM_GetTextExtent(benchmark::State& state) {
    Scene s;
    SIZE size;
    for (auto _ : state) {
        GetTextExtentPoint32(s.dc, kTitle, &size);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(BM_GetTextExtent);

// What a paint handler pays for making its font, selecting it and
// measuring once, when the face and size were seen before.
void BM_CreateSelectMeasure(benchmark::State& state) {
    Scene s;
    SIZE size;
    const LOGFONT lf = Tahoma(FW_BOLD);
    for (auto _ : state) {
        HFONT f = CreateFontIndirect(&lf);
        HFONT old = SelectObject(s.dc, f);
        GetTextExtentPoint32(s.dc, "Today", &size);
        SelectObject(s.dc, old);
        DeleteObject(f);
    }
    benchmark::DoNotOptimize(size);
}
BENCHMARK(BM_CreateSelectMeasure);

// A font's first use: opening its file, sizing the face and rendering the
// title's glyphs. Faces and glyphs are kept for the process's life, keyed by
// the file's path, so each iteration names the same file by a path of its own
// ("dir/./file", "dir/././file" ...) to start from nothing.
void BM_FirstUse(benchmark::State& state) {
    const detail::FontFile packaged = detail::FindFontFile("Tahoma", false, false);
    const size_t slash = packaged.path.rfind('/') + 1;
    static std::string padding;
    const LOGFONT lf = Tahoma();
    for (auto _ : state) {
        padding += "./";
        detail::FontFile file = packaged;
        file.path.insert(slash, padding);
        auto font = detail::LoadFontFrom(file, lf);
        benchmark::DoNotOptimize(detail::MeasureText(*font, kTitle));
    }
}
BENCHMARK(BM_FirstUse)->Iterations(200);

}  // namespace
