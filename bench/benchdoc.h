// The document every engine benchmark runs on: an engine set up as the main window sets it
// up, on a test window, holding generated Thai text of one of two sizes, so that each figure
// can be compared between a short document and a huge one.
#pragma once
#include "bench/gen_thai.h"
#include "engine/thaimemo.h"
#include "tests/engine/testwindow.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace kanokpad::bench {

struct document {
    document(std::size_t bytes, int width, int height) : window(width, height) {
        memo.setup(window);
        memo.lines.SetText(thaigen().text(bytes));
        memo.modified = false;
    }
    testing::testwindow window;
    tm memo;
};

// Size 0 is about ten lines, size 1 is 100 MB: a benchmark's first argument.
inline std::size_t documentbytes(std::int64_t size) {
    return size == 0 ? 650 : 100'000'000;
}
inline const char* sizename(std::int64_t size) {
    return size == 0 ? "10 lines" : "100 MB";
}

// One document of each size and kind for the whole run: building 100 MB takes a while.
template <class T> T& shared(const benchmark::State& state) {
    static std::unique_ptr<T> documents[2];
    auto& d = documents[state.range(0) != 0];
    if (!d) d = std::make_unique<T>(documentbytes(state.range(0)));
    return *d;
}

} // namespace kanokpad::bench
