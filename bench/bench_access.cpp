// What a screen reader's queries cost in the middle of a 10-line document and of 100 MB: the
// character count, the caret's offset, the line of an offset and its text, a word, a
// character's rectangle. Each must answer from the store, without the text form, well
// within 10 ms on 100 MB; and the one-off making of the word list the reader's words use.
#include "bench/benchdoc.h"
#include "engine/wordbreak.h"

namespace kanokpad {
namespace {

struct reader : bench::document {
    explicit reader(std::size_t bytes) : document(bytes, 1200, 800) {
        const int line = memo.lines.Count() / 2;
        memo.setcursor(line, displaycol(memo.linecols(line).v / 2));
        middle = memo.caretchar();
        dictionary.LoadFromFile(KANOKPAD_THAI_DIC);
        words = std::make_unique<wordbreaker>(dictionary);
    }
    charoffset middle = 0; // the caret's place, in the middle line
    TStringList dictionary;
    std::unique_ptr<wordbreaker> words;
};

// Ten places around the middle, so that no query repeats one look-up.
template <class F> void around(benchmark::State& state, F query) {
    reader& r = bench::shared<reader>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        query(r, r.middle + 37 * k);
        k = k == 9 ? 0 : k + 1;
    }
}

void BM_CharCount(benchmark::State& state) {
    around(state, [](reader& r, charoffset) { benchmark::DoNotOptimize(r.memo.charcount()); });
}
BENCHMARK(BM_CharCount)->Arg(0)->Arg(1);

void BM_CaretOffset(benchmark::State& state) {
    around(state, [](reader& r, charoffset) { benchmark::DoNotOptimize(r.memo.caretchar()); });
}
BENCHMARK(BM_CaretOffset)->Arg(0)->Arg(1);

void BM_LineOfOffset(benchmark::State& state) {
    around(state, [](reader& r, charoffset c) {
        bytecol col;
        benchmark::DoNotOptimize(r.memo.charline(c, col));
    });
}
BENCHMARK(BM_LineOfOffset)->Arg(0)->Arg(1);

void BM_LineText(benchmark::State& state) {
    around(state, [](reader& r, charoffset c) {
        charoffset from = 0, to = 0;
        r.memo.charlinespan(c, from, to);
        benchmark::DoNotOptimize(r.memo.chartext(from, to));
    });
}
BENCHMARK(BM_LineText)->Arg(0)->Arg(1);

void BM_WordAt(benchmark::State& state) {
    around(state, [](reader& r, charoffset c) {
        charoffset from = 0, to = 0;
        r.memo.charword(r.words.get(), c, from, to);
        benchmark::DoNotOptimize(to);
    });
}
BENCHMARK(BM_WordAt)->Arg(0)->Arg(1);

void BM_CharRect(benchmark::State& state) {
    around(state, [](reader& r, charoffset c) { benchmark::DoNotOptimize(r.memo.charrect(c)); });
}
BENCHMARK(BM_CharRect)->Arg(0)->Arg(1);

void BM_MakeWords(benchmark::State& state) {
    TStringList dictionary;
    dictionary.LoadFromFile(KANOKPAD_THAI_DIC);
    for (auto _ : state) benchmark::DoNotOptimize(wordbreaker(dictionary).holds("a"));
}
BENCHMARK(BM_MakeWords)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kanokpad

BENCHMARK_MAIN();
