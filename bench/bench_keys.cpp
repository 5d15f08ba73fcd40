// Keys and selection steps on a 10-line document and on a 100 MB one: each must cost the
// same on both.
#include "bench/benchdoc.h"

namespace kanokpad {
namespace {

struct editor : bench::document {
    explicit editor(std::size_t bytes) : document(bytes, 1200, 800) {
        // A stretch of empty lines for word motion to cross.
        for (int i = 0; i < 1000; ++i) memo.lines.Insert(5, "");
    }
    void press(TKey key, TShiftState shift = {}) { memo.keydown(key, shift); }
};

void BM_ShiftDown(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    e.memo.setcursor(0, displaycol(3));
    int n = 0;
    for (auto _ : state) {
        e.press(vk::Down, {ssShift});
        if (++n == 8) { // stay within the short document, and start over
            n = 0;
            e.press(vk::Home, {ssCtrl});
        }
    }
    e.memo.cancelselection();
}
BENCHMARK(BM_ShiftDown)->Arg(0)->Arg(1);

void BM_CtrlRightAcrossEmptyLines(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    for (auto _ : state) {
        e.memo.setcursor(4, displaycol(1000));
        e.press(vk::Right, {ssCtrl});
    }
}
BENCHMARK(BM_CtrlRightAcrossEmptyLines)->Arg(0)->Arg(1);

void BM_CtrlEndCtrlHome(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    for (auto _ : state) {
        e.press(vk::End, {ssCtrl});
        e.press(vk::Home, {ssCtrl});
    }
}
BENCHMARK(BM_CtrlEndCtrlHome)->Arg(0)->Arg(1);

void BM_SelectAll(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    for (auto _ : state) {
        e.memo.selectall();
        e.memo.cancelselection();
    }
}
BENCHMARK(BM_SelectAll)->Arg(0)->Arg(1);

} // namespace
} // namespace kanokpad

BENCHMARK_MAIN();
