// What each TStringList operation costs near the start of a ten-line text and of 100 MB of
// Thai text, and in their middles, run side by side with the same code; a table of the two
// and their ratio follows the usual output. Also whole loads of the 100 MB file and of a
// 10 MB single line.
#include "bench/gen_thai.h"
#include "text/stringlist.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace kanokpad::bench {
namespace {

const std::string kBigFile = "/tmp/kanokpad-100m.txt";
const std::string kLongLineFile = "/tmp/kanokpad-10m-line.txt";
constexpr std::size_t kBigBytes = 100'000'000, kLongLineBytes = 10'000'000;

struct doc {
    doc(std::string name, TStringList* list, int first) : name(name), list(list), first(first) {}
    std::string name;
    TStringList* list;
    int first; // the ten lines touched start here
    // Offsets in the middle of each of those ten lines, for lineat.
    std::vector<std::int64_t> offsets;
    std::string line, other; // two lines of different lengths to write
};

void prepare(doc& d) {
    for (int i = d.first; i < d.first + 10; ++i)
        d.offsets.push_back(d.list->linestart(i) + d.list->length(i) / 2);
    thaigen gen(42);
    d.line = gen.line();
    do d.other = gen.line();
    while (d.other.size() == d.line.size());
}

// The lines touched cycle through ten, so that neither size gets to repeat one lookup.
void linestart(benchmark::State& st, doc* d) {
    int i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(d->list->linestart(d->first + i));
        i = i == 9 ? 0 : i + 1;
    }
}

void lineat(benchmark::State& st, doc* d) {
    int i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(d->list->lineat(d->offsets[std::size_t(i)]));
        i = i == 9 ? 0 : i + 1;
    }
}

void view(benchmark::State& st, doc* d) {
    int i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(d->list->view(d->first + i).data());
        i = i == 9 ? 0 : i + 1;
    }
}

void copy(benchmark::State& st, doc* d) {
    int i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize((*d->list)[d->first + i]);
        i = i == 9 ? 0 : i + 1;
    }
}

void put(benchmark::State& st, doc* d) {
    bool flip = false;
    for (auto _ : st) {
        d->list->Put(d->first + 5, flip ? d->line : d->other);
        flip = !flip;
    }
}

// A lone Insert grows the text, so inserts are timed in batches, each undone untimed; a
// batch is long enough for the clock's own cost to fade and short enough that the small
// text stays small. Deletes likewise, the other way round.
constexpr int kBatch = 16;
using clockt = std::chrono::steady_clock;

void insert(benchmark::State& st, doc* d) {
    for (auto _ : st) {
        auto t0 = clockt::now();
        for (int k = 0; k < kBatch; ++k) d->list->Insert(d->first + 5, d->line);
        auto t1 = clockt::now();
        for (int k = 0; k < kBatch; ++k) d->list->Delete(d->first + 5);
        st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kBatch);
    }
}

void erase(benchmark::State& st, doc* d) {
    for (auto _ : st) {
        for (int k = 0; k < kBatch; ++k) d->list->Insert(d->first + 5, d->line);
        auto t0 = clockt::now();
        for (int k = 0; k < kBatch; ++k) d->list->Delete(d->first + 5);
        auto t1 = clockt::now();
        st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kBatch);
    }
}

void insertdelete(benchmark::State& st, doc* d) {
    for (auto _ : st) {
        d->list->Insert(d->first + 5, d->line);
        d->list->Delete(d->first + 5);
    }
}

void load(benchmark::State& st, const std::string* path) {
    for (auto _ : st) {
        TStringList list;
        list.LoadFromFile(*path);
        benchmark::DoNotOptimize(list.Count());
    }
}

// The usual console output, and then each operation's two sizes next to each other.
class sidebyside : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median, which comes after the single runs, has the last word.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            std::string name = r.benchmark_name();
            auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            std::string size = name.substr(slash + 1);
            table[name.substr(0, slash)][size.substr(0, size.find_first_of("/_"))] =
                r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %12s %12s %8s\n", "", "10 lines ns", "100 MB ns", "ratio");
        for (const auto& [op, sizes] : table) {
            auto small = sizes.find("10lines"), big = sizes.find("100MB");
            if (small == sizes.end() || big == sizes.end()) continue;
            std::printf("%-22s %12.1f %12.1f %8.2f\n", op.c_str(), small->second, big->second,
                        big->second / small->second);
        }
    }

  private:
    std::map<std::string, std::map<std::string, double>> table;
};

} // namespace
} // namespace kanokpad::bench

int main(int argc, char** argv) {
    using namespace kanokpad::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    ensurefile(kBigFile, kBigBytes, [] { return thaigen().text(kBigBytes); });
    ensurefile(kLongLineFile, kLongLineBytes, [] { return thaigen().longline(kLongLineBytes); });
    static kanokpad::TStringList shortlist, longlist;
    thaigen gen;
    for (int i = 0; i < 10; ++i) shortlist.Add(gen.line());
    longlist.LoadFromFile(kBigFile);
    // The short text's middle is its start.
    static doc small{"10lines", &shortlist, 0}, big{"100MB", &longlist, 0},
        middle{"100MB", &longlist, longlist.Count() / 2};
    for (doc* d : {&small, &big, &middle}) prepare(*d);

    using fn = void (*)(benchmark::State&, doc*);
    const std::pair<const char*, fn> ops[] = {
        {"linestart", linestart},
        {"lineat", lineat},
        {"view", view},
        {"operator[]", copy},
        {"Put", put},
        {"Insert", insert},
        {"Delete", erase},
        {"Insert+Delete", insertdelete},
    };
    for (auto [name, f] : ops)
        for (auto [at, d] :
             {std::pair{"", &small}, {"", &big}, {", middle", &small}, {", middle", &middle}}) {
            auto* b = benchmark::RegisterBenchmark((std::string(name) + at + "/" + d->name).c_str(),
                                                   f, d);
            if (f == insert || f == erase) b->UseManualTime();
        }
    benchmark::RegisterBenchmark("LoadFromFile/100MB", load, &kBigFile)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadFromFile/10MB_one_line", load, &kLongLineFile)
        ->Unit(benchmark::kMillisecond);

    sidebyside reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
