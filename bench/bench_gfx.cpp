// The HLS round trip (RgbToHls then HlsToRgb) as the colour effects run it,
// one colour per iteration over a spread of the RGB cube. Target: 30 ns or
// less per colour.
#include <benchmark/benchmark.h>

#include <vector>

#include "gfx/modHLS.h"

namespace {

struct Rgb {
    int32_t r, g, b;
};

const std::vector<Rgb>& Colours() {
    static const std::vector<Rgb> colours = [] {
        std::vector<Rgb> out;
        for (int r = 0; r < 256; r += 17)
            for (int g = 0; g < 256; g += 15)
                for (int b = 0; b < 256; b += 13) out.push_back({r, g, b});
        return out;
    }();
    return colours;
}

void BM_HlsRoundTrip(benchmark::State& state) {
    const std::vector<Rgb>& colours = Colours();
    size_t i = 0;
    for (auto _ : state) {
        const Rgb& c = colours[i];
        if (++i == colours.size()) i = 0;
        float h, s, l;
        modHLS::RgbToHls(c.r, c.g, c.b, h, s, l);
        int32_t r, g, b;
        modHLS::HlsToRgb(h, s, l, r, g, b);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(g);
        benchmark::DoNotOptimize(b);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HlsRoundTrip);

}  // namespace
