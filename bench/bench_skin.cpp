// The skin engine: loading a skin folder with bitmaps of the program's
// geometry from a temporary application folder, and colourising the caption
// bitmap (its full 474 columns, and the first 294).
#include <benchmark/benchmark.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/LoadPicture.h"
#include "platform/gdi/ScopedSelect.h"
#include "platform/host/testdriver/TestDriver.h"
#include "skin/cNeoCaption.h"
#include "skin/modSkin.h"
#include "tests/skin/SkinFixtures.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// A temporary application folder with one skin, "Blue".
class SkinFolder {
  public:
    SkinFolder() : app_(skintest::TemporaryFolder("zelto-bench-skin")) {
        test::ResetPlatform();
        ok_ = !app_.empty() && skintest::MakeSkin(app_, "Blue");
        test::SetAppFolder(app_.string());
    }
    ~SkinFolder() {
        test::ResetPlatform();
        if (!app_.empty()) fs::remove_all(app_);
    }
    bool ok() const { return ok_; }
    fs::path CaptionFile() const { return app_ / "Skins" / "Blue" / "captionbar.gif"; }

  private:
    fs::path app_;
    bool ok_ = false;
};

void BM_LoadSkin(benchmark::State& state) {
    SkinFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("cannot write the skin folder");
        return;
    }
    cSkinConfiguration skin;
    for (auto _ : state) {
        modSkin::LoadSkin("Blue", skin);
        benchmark::DoNotOptimize(skin.Caption().get());
    }
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMicrosecond);

void BM_ColouriseDC(benchmark::State& state) {
    SkinFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("cannot write the skin folder");
        return;
    }
    // The caption bitmap in a memory DC, as the painter holds it.
    const auto picture = LoadPicture(folder.CaptionFile().string());
    const HDC dc = CreateCompatibleDC(nullptr);
    {
        ScopedSelect selected(dc, picture->Handle());
        cNeoCaption painter;
        for (auto _ : state)
            painter.ColouriseDC(dc, static_cast<int32_t>(state.range(0)), picture->Height(), 2.5f,
                                0.6f);
    }
    DeleteDC(dc);
    state.SetItemsProcessed(state.iterations() * state.range(0) * picture->Height());
}
BENCHMARK(BM_ColouriseDC)->Arg(skintest::kCaptionWidth)->Arg(294)->Unit(benchmark::kMicrosecond);

}  // namespace
