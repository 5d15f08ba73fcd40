// findtext over 100 MB of Thai text for patterns that occur only in its last line, the
// engine's side of bench/compare_search.sh, beside glibc's memmem over the same bytes in one
// buffer: the limit for a search in memory. The text is kept in a file so that grep reads the
// very same bytes; its last line holds the patterns, a Thai word and a Latin one.
#include "bench/gen_thai.h"
#include "engine/thaimemo.h"
#include "tests/engine/tempfiles.h"
#include "tests/engine/testwindow.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kanokpad {
namespace {

constexpr std::size_t kBytes = 100'000'000;
const std::string kThaiWord = "\xA1\xE8\xB9\xC3\xD2\xA4\xD2\xA1\xA1\xA1";
const std::string kLatinWord = "zq";
const std::string kLastLine = kThaiWord + " " + kLatinWord;

std::string textfile() {
    const char* path = std::getenv("KANOKPAD_SEARCH_TEXT");
    return path ? path : "/tmp/kanokpad-search-100m.txt";
}

struct editor {
    editor() : window(1200, 800) {
        memo.setup(window);
        const std::string lastline = kLastLine + "\r\n";
        bench::ensurefile(textfile(), kBytes, [&] {
            return bench::thaigen().text(kBytes - lastline.size()) + lastline;
        });
        memo.loadfromfile(textfile());
        bytes = testing::readfile(textfile());
    }
    testing::testwindow window;
    tm memo;
    std::string bytes; // the file as it is, for memmem
};

editor& document() {
    static std::unique_ptr<editor> e;
    if (!e) e = std::make_unique<editor>();
    return *e;
}

void findatend(benchmark::State& state, const std::string& pattern, std::size_t within) {
    tm& memo = document().memo;
    const int last = memo.lines.Count() - 1;
    const textoffset want = linestart(memo.lines, last) + std::int32_t(within);
    std::optional<textoffset> found;
    for (auto _ : state) benchmark::DoNotOptimize(found = memo.findtext(pattern, textoffset(0)));
    if (found != want) state.SkipWithError("the pattern is not found only in the last line");
    state.SetBytesProcessed(state.iterations() * memo.lines.TextLength());
}

void BM_FindThaiWordAtEnd(benchmark::State& state) {
    findatend(state, kThaiWord, 0);
}
BENCHMARK(BM_FindThaiWordAtEnd)->Unit(benchmark::kMillisecond);

void BM_FindLatinWordAtEnd(benchmark::State& state) {
    findatend(state, kLatinWord, kThaiWord.size() + 1);
}
BENCHMARK(BM_FindLatinWordAtEnd)->Unit(benchmark::kMillisecond);

// The same search by glibc's memmem over the file's bytes in one piece.
void memmematend(benchmark::State& state, const std::string& pattern, std::size_t within) {
    const std::string& bytes = document().bytes;
    const std::size_t want = bytes.rfind("\r\n", bytes.size() - 3) + 2 + within;
    const void* found = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            found = ::memmem(bytes.data(), bytes.size(), pattern.data(), pattern.size()));
    if (found != bytes.data() + want) state.SkipWithError("memmem finds it elsewhere");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_MemmemThaiWordAtEnd(benchmark::State& state) {
    memmematend(state, kThaiWord, 0);
}
BENCHMARK(BM_MemmemThaiWordAtEnd)->Unit(benchmark::kMillisecond);

void BM_MemmemLatinWordAtEnd(benchmark::State& state) {
    memmematend(state, kLatinWord, kThaiWord.size() + 1);
}
BENCHMARK(BM_MemmemLatinWordAtEnd)->Unit(benchmark::kMillisecond);

// A pattern with a line break is tried once at each line's end instead.
void BM_FindWordAndBreakAtEnd(benchmark::State& state) {
    findatend(state, kLatinWord + "\r\n", kThaiWord.size() + 1);
}
BENCHMARK(BM_FindWordAndBreakAtEnd)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kanokpad

BENCHMARK_MAIN();
