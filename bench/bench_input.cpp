// One keystroke, a letter or a mark, on a 10-line document and on a 100 MB one, at its last
// line and at its first: each must cost the same on both; and one on a line of 10 MB.
#include "bench/benchdoc.h"

namespace kanokpad {
namespace {

struct editor : bench::document {
    explicit editor(std::size_t bytes) : document(bytes, 1200, 800) {}
};

// The same line is typed on in every run, so that each redraws as many cells.
const std::string typedtext = bench::thaigen(7).line();

// The line typed on, and a label for the run.
int typedline(benchmark::State& state, editor& e) {
    bool last = state.range(1) == 0;
    state.SetLabel(std::string(bench::sizename(state.range(0))) +
                   (last ? ", last line" : ", first line"));
    return last ? e.memo.lines.Count() - 1 : 0;
}

// A letter at the end of the line; every 40 letters the line is put back, so it never nears
// the length limit and the caret stays in view.
void BM_TypeLetter(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    const int line = typedline(state, e);
    const std::string original = e.memo.lines[line];
    auto restart = [&] {
        e.memo.lines.Put(line, typedtext);
        e.memo.setcursor(line, e.memo.linecols(line));
    };
    restart();
    int n = 0;
    for (auto _ : state) {
        e.memo.keypress('\xA1');
        if (++n == 40) {
            n = 0;
            restart();
        }
    }
    e.memo.lines.Put(line, original);
}
BENCHMARK(BM_TypeLetter)->ArgsProduct({{0, 1}, {0, 1}});

// A tone mark that replaces the one before the caret: the line keeps its length.
void BM_TypeMark(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    const int line = typedline(state, e);
    const std::string original = e.memo.lines[line];
    e.memo.lines.Put(line, typedtext + "\xA1\xE8");
    e.memo.setcursor(line, e.memo.linecols(line));
    char tone = '\xE9';
    for (auto _ : state) {
        e.memo.keypress(tone);
        tone = tone == '\xE9' ? '\xE8' : '\xE9';
    }
    e.memo.lines.Put(line, original);
}
BENCHMARK(BM_TypeMark)->ArgsProduct({{0, 1}, {0, 1}});

// One line of 10 MB, with no break at all.
struct longlineeditor : bench::document {
    longlineeditor() : document(bench::documentbytes(0), 1200, 800) {
        memo.lines.SetText(bench::thaigen().longline(10 * 1024 * 1024));
    }
};

// A letter typed and taken back again on a line of 10 MB, at its start and as far along it as
// the caret goes: both within a frame (16.7 ms), and a small fraction of one, since neither
// may cost in proportion to the line.
void BM_TypeOnTenMegabyteLine(benchmark::State& state) {
    static longlineeditor e;
    const bool far = state.range(0) != 0;
    state.SetLabel(far ? "10 MB line, far along" : "10 MB line, start");
    e.memo.setcursor(0, far ? e.memo.lastcaretcol() : displaycol(0));
    TKey back = vk::Back;
    for (auto _ : state) {
        e.memo.keypress('a');
        e.memo.keydown(back, {});
    }
}
BENCHMARK(BM_TypeOnTenMegabyteLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kanokpad

BENCHMARK_MAIN();
