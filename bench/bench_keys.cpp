// Keys and selection steps on a 10-line document and on a 100 MB one: each must cost the
// same on both.
#include "bench/gen_thai.h"
#include "engine/thaimemo.h"
#include "tests/engine/testwindow.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace kanokpad {
namespace {

struct editor {
    explicit editor(std::size_t bytes) : window(1200, 800) {
        memo.form = &window;
        memo.zoom = 1;
        memo.selcolor = clYellow;
        memo.newtext();
        memo.lines.SetText(bench::thaigen().text(bytes));
        // A stretch of empty lines for word motion to cross.
        for (int i = 0; i < 1000; ++i) memo.lines.Insert(5, "");
        memo.modified = false;
    }
    void press(TKey key, TShiftState shift = {}) { memo.keydown(key, shift); }
    testing::testwindow window;
    tm memo;
};

// One document of each size for the whole run: building 100 MB takes a while.
editor& document(std::int64_t size) {
    static std::unique_ptr<editor> small, large;
    auto& e = size == 0 ? small : large;
    if (!e) e = std::make_unique<editor>(size == 0 ? 650 : 100'000'000);
    return *e;
}

const char* sizename(std::int64_t size) {
    return size == 0 ? "10 lines + 1000 empty" : "100 MB + 1000 empty";
}

void BM_ShiftDown(benchmark::State& state) {
    editor& e = document(state.range(0));
    state.SetLabel(sizename(state.range(0)));
    e.memo.setcursor(0, 3);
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
    editor& e = document(state.range(0));
    state.SetLabel(sizename(state.range(0)));
    for (auto _ : state) {
        e.memo.setcursor(4, 1000);
        e.press(vk::Right, {ssCtrl});
    }
}
BENCHMARK(BM_CtrlRightAcrossEmptyLines)->Arg(0)->Arg(1);

void BM_CtrlEndCtrlHome(benchmark::State& state) {
    editor& e = document(state.range(0));
    state.SetLabel(sizename(state.range(0)));
    for (auto _ : state) {
        e.press(vk::End, {ssCtrl});
        e.press(vk::Home, {ssCtrl});
    }
}
BENCHMARK(BM_CtrlEndCtrlHome)->Arg(0)->Arg(1);

void BM_SelectAll(benchmark::State& state) {
    editor& e = document(state.range(0));
    state.SetLabel(sizename(state.range(0)));
    for (auto _ : state) {
        e.memo.selectall();
        e.memo.cancelselection();
    }
}
BENCHMARK(BM_SelectAll)->Arg(0)->Arg(1);

} // namespace
} // namespace kanokpad

BENCHMARK_MAIN();
