// Drawing costs: a full repaint of a large window and the redraw of one row, at both sizes.
#include "engine/thaimemo.h"
#include "tests/engine/testwindow.h"
#include <benchmark/benchmark.h>

namespace kanokpad {
namespace {

// A renderer that hands out one fixed glyph, so the benchmark measures the engine's drawing.
class blockfont : public TFontRenderer {
  public:
    const TGlyphImage& render(const TFont&, unsigned char) override { return glyph; }
    TGlyphImage glyph{8, 16, std::vector<std::uint8_t>(8 * 16, 0)};
};

struct screen {
    explicit screen(int zoom) : window(1920, 1080) {
        window.Canvas().fonts = &font;
        memo.setup(window);
        memo.zoom = std::uint8_t(zoom);
        memo.fontchanged();
        // Thai text with stacked marks and a little Latin, wider than the window.
        const std::string line =
            "\xA1\xD4\xE8\xA1 \xBB\xD5\xE9 \xB7\xD5\xE8\xCA\xD8\xB4 abc \xA9\xD1\xB9\xC3\xD1\xA1"
            "\xA4\xD8\xB3 \xE0\xBB\xE7\xB9\xE4\xB7\xC2 ";
        std::string wide;
        while (wide.size() < 400) wide += line;
        memo.lines.Clear();
        for (int i = 0; i < 200; ++i) memo.lines.Add(wide);
    }
    testing::testwindow window;
    blockfont font;
    tm memo;
};

void BM_FullRepaint(benchmark::State& state) {
    screen s(int(state.range(0)));
    for (auto _ : state) {
        s.memo.paint();
        benchmark::DoNotOptimize(s.window.backing.bits());
    }
}
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_OneRowRedraw(benchmark::State& state) {
    screen s(int(state.range(0)));
    for (auto _ : state) {
        s.memo.drawlines(3, 3, 0, s.memo.viscols);
        benchmark::DoNotOptimize(s.window.backing.bits());
    }
}
BENCHMARK(BM_OneRowRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kanokpad

BENCHMARK_MAIN();
