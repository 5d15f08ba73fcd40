// The recovery journal on 100 MB of Thai text: 10,000 edits spread over it, written as the
// editor writes them (appended a batch at a time), then the time to read the journal back at
// start, its size beside the document's, and how long the first write of the whole text takes.
#include "bench/gen_thai.h"
#include "text/journal.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace kanokpad::bench {
namespace {

constexpr std::size_t kDocBytes = 100'000'000;
constexpr int kEdits = 10'000;

void BM_JournalRecovery(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "kanokpad-bench-journal";
    fs::remove_all(folder);
    fs::create_directories(folder);
    TStringList doc;
    doc.SetText(thaigen{}.text(kDocBytes));
    std::string pending;
    doc.OnEdit = [&pending](const TTextEdit& e) { journaledit(pending, e); };
    std::mt19937_64 random(20261226);
    double rebase = 0; // the first write of the whole text, on the first change
    {
        journalfile file(folder.string());
        const auto start = std::chrono::steady_clock::now();
        file.rebase(journalbase({"big.txt", TEncoding::tis620, "\r\n"}, doc));
        rebase = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < kEdits; ++i) {
            // A letter typed, or one deleted, at a line start anywhere in the text.
            const int line = int(random() % std::uint64_t(doc.Count()));
            const std::int64_t at = doc.linestart(line);
            if (i % 3 == 2 && doc.length(line) > 0)
                doc.Replace(at, doc.view(line).substr(0, 1), "");
            else
                doc.Replace(at, "", "\xA1");
            if (i % 100 == 99) {
                file.append(pending);
                pending.clear();
            }
        }
    }
    const std::int64_t journalsize = std::int64_t(fs::file_size(*fs::directory_iterator(folder)));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<orphanjournal> found = orphanjournals(folder.string());
        TStringList text;
        TJournalInfo info;
        const bool whole = !found.empty() && found[0].read(info, text);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!whole || text.TextLength() != doc.TextLength())
            state.SkipWithError("recovered otherwise");
    }
    state.counters["recovery_s"] = seconds;
    state.counters["first_write_s"] = rebase;
    state.counters["journal_per_doc"] = double(journalsize) / double(doc.TextLength());
    fs::remove_all(folder);
}
BENCHMARK(BM_JournalRecovery)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kanokpad::bench

BENCHMARK_MAIN();
