// Cut, copy, paste, delete and the line edits on a 10-line document and on a 100 MB one, for
// the same span in the middle of each: each must cost the same on both.
#include "bench/benchdoc.h"

namespace kanokpad {
namespace {

struct editor : bench::document {
    explicit editor(std::size_t bytes) : document(bytes, 474, 250) {
        middle = memo.lines.Count() / 2;
    }
    // Three lines' worth of text across two line breaks, from column 3 of the middle line.
    void selectspan() {
        memo.hidecaret();
        memo.setcursor(middle - 1, displaycol(3));
        memo.beginselection();
        memo.setcursor(middle + 1, displaycol(5));
        memo.extendselection();
        memo.showcaret();
    }
    void caret(int line, int col) {
        memo.hidecaret();
        memo.setcursor(line, displaycol(col));
        memo.showcaret();
    }
    int middle = 0;
};

void BM_Copy(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    e.selectspan();
    for (auto _ : state) e.memo.copyselection();
    e.memo.cancelselection();
}
BENCHMARK(BM_Copy)->Arg(0)->Arg(1);

// The paste puts the cut text back, so every round starts from the same document.
void BM_CutThenPaste(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    for (auto _ : state) {
        e.selectspan();
        e.memo.cutselection();
        e.memo.paste();
    }
}
BENCHMARK(BM_CutThenPaste)->Arg(0)->Arg(1);

void BM_DeleteThenPaste(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    e.selectspan();
    e.memo.copyselection();
    for (auto _ : state) {
        e.selectspan();
        e.memo.deleteselection();
        e.memo.paste();
    }
}
BENCHMARK(BM_DeleteThenPaste)->Arg(0)->Arg(1);

// Ctrl+Enter in the middle of a line, then Backspace joins it again.
void BM_SplitThenJoin(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    TKey enter = vk::Return, back = vk::Back;
    for (auto _ : state) {
        e.caret(e.middle, 4);
        e.memo.keydown(enter, {ssCtrl});
        e.memo.keydown(back, {});
    }
}
BENCHMARK(BM_SplitThenJoin)->Arg(0)->Arg(1);

} // namespace
} // namespace kanokpad

BENCHMARK_MAIN();
