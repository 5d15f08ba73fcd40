// Cut, copy, paste, delete and the line edits on a 10-line document and on a 100 MB one, for
// the same span in the middle of each: each must cost the same on both.
#include "bench/gen_thai.h"
#include "engine/thaimemo.h"
#include "tests/engine/testwindow.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace kanokpad {
namespace {

struct editor {
    explicit editor(std::size_t bytes) {
        memo.form = &window;
        memo.zoom = 1;
        memo.selcolor = clYellow;
        memo.clientwidth = window.ClientWidth();
        memo.clientheight = window.ClientHeight();
        memo.newtext();
        memo.lines.SetText(bench::thaigen().text(bytes));
        memo.modified = false;
        middle = memo.lines.Count() / 2;
    }
    // Three lines' worth of text across two line breaks, from column 3 of the middle line.
    void selectspan() {
        memo.hidecaret();
        memo.setcursor(middle - 1, 3);
        memo.beginselection();
        memo.setcursor(middle + 1, 5);
        memo.extendselection();
        memo.showcaret();
    }
    void caret(int line, int col) {
        memo.hidecaret();
        memo.setcursor(line, col);
        memo.showcaret();
    }
    testing::testwindow window;
    tm memo;
    int middle = 0;
};

// One document of each size for the whole run: building 100 MB takes a while.
editor& document(std::int64_t size) {
    static std::unique_ptr<editor> small, large;
    auto& e = size == 0 ? small : large;
    if (!e) e = std::make_unique<editor>(size == 0 ? 650 : 100'000'000);
    return *e;
}

const char* sizename(std::int64_t size) {
    return size == 0 ? "10 lines" : "100 MB";
}

void BM_Copy(benchmark::State& state) {
    editor& e = document(state.range(0));
    state.SetLabel(sizename(state.range(0)));
    e.selectspan();
    for (auto _ : state) e.memo.copyselection();
    e.memo.cancelselection();
}
BENCHMARK(BM_Copy)->Arg(0)->Arg(1);

// The paste puts the cut text back, so every round starts from the same document.
void BM_CutThenPaste(benchmark::State& state) {
    editor& e = document(state.range(0));
    state.SetLabel(sizename(state.range(0)));
    for (auto _ : state) {
        e.selectspan();
        e.memo.cutselection();
        e.memo.paste();
    }
}
BENCHMARK(BM_CutThenPaste)->Arg(0)->Arg(1);

void BM_DeleteThenPaste(benchmark::State& state) {
    editor& e = document(state.range(0));
    state.SetLabel(sizename(state.range(0)));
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
    editor& e = document(state.range(0));
    state.SetLabel(sizename(state.range(0)));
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
