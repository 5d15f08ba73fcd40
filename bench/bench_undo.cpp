// Undo and redo: of Select All and Delete on 100 MB, with the memory the step keeps beside
// the bytes it removed; and of one word typed at the end of a 10-line document and of a
// 100 MB one, which must cost about the same. Each figure times the undo or redo alone.
#include "bench/benchdoc.h"
#include <chrono>

namespace kanokpad {
namespace {

struct editor : bench::document {
    explicit editor(std::size_t bytes) : document(bytes, 474, 250) {}
};

template <class F> double seconds(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each round deletes everything, then undoes it (range 1: and redoes it); only the undo (the
// redo) is timed.
void BM_DeleteAll(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    const bool redo = state.range(1) != 0;
    state.SetLabel(std::string(bench::sizename(state.range(0))) + (redo ? ", redo" : ", undo"));
    const double removed = double(e.memo.lines.TextLength());
    double kept = 0, deleting = 0;
    for (auto _ : state) {
        e.memo.selectall();
        deleting += seconds([&] { e.memo.deleteselection(); });
        kept = double(e.memo.history.memory());
        double t = seconds([&] { e.memo.undo(); });
        if (redo) {
            t = seconds([&] { e.memo.redo(); });
            e.memo.undo();
        }
        state.SetIterationTime(t);
    }
    state.counters["history/removed"] = kept / removed;
    state.counters["delete_s"] = deleting / double(state.iterations());
}
BENCHMARK(BM_DeleteAll)
    ->ArgsProduct({{1}, {0, 1}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A word typed at the end of the last line, then undone.
void BM_UndoTypedWord(benchmark::State& state) {
    editor& e = bench::shared<editor>(state);
    state.SetLabel(bench::sizename(state.range(0)));
    const int line = e.memo.lines.Count() - 1;
    const std::string word = bench::thaigen(3).line().substr(0, 12);
    for (auto _ : state) {
        e.memo.setcursor(line, e.memo.linecols(line));
        for (char b : word) e.memo.keypress(b);
        state.SetIterationTime(seconds([&] { e.memo.undo(); }));
    }
}
BENCHMARK(BM_UndoTypedWord)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kanokpad

BENCHMARK_MAIN();
