// The word-list pass's segmenter beside libthai's th_brk_find_breaks and ICU's Thai word
// BreakIterator, on the same TIS-620 text in one run: speed, and word F1 on text made of
// random dictionary words that both peers keep whole when given alone. Also the dictionary
// commands' costs on the shipped 50,000-entry dictionary: opening it, and inserting and
// deleting one entry.
#include "engine/wordbreak.h"
#include "platform/collate.h"
#include "tests/engine/lines.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>
#include <vector>
#ifdef KANOKPAD_LIBTHAI
#include <thai/thbrk.h>
#endif

namespace kanokpad::bench {
namespace {

// Word boundaries of a line: byte offsets, 0 and the line's length among them.
using bounds = std::vector<int>;

icu::UnicodeString unicode(std::string_view tis) {
    icu::UnicodeString u;
    for (unsigned char b : tis)
        u.append(
            char16_t(b >= 0xA1 && b <= 0xFB && (b <= 0xDA || b >= 0xDF) ? 0x0E01 + (b - 0xA1) : b));
    return u;
}

// Each segmenter makes the boundaries of a line; the text is pure Thai without blanks, so
// offsets in UTF-16 are byte offsets.
class ours {
  public:
    explicit ours(const TStringList& dictionary) : breaker(dictionary) {}
    void split(std::string_view line, bounds& out) {
        out.assign(1, 0);
        std::size_t start = 0, end = 0;
        for (std::size_t from = 0; wordbreaker::nextrun(line, from, start, end); from = end) {
            pieces.clear();
            breaker.split(line.substr(start, end - start), pieces);
            for (const wordpiece& p : pieces) out.push_back(int(start + p.start + p.length));
        }
    }

  private:
    wordbreaker breaker;
    std::vector<wordpiece> pieces;
};

class icuwords {
  public:
    icuwords() {
        UErrorCode status = U_ZERO_ERROR;
        it.reset(icu::BreakIterator::createWordInstance(icu::Locale("th"), status));
        if (U_FAILURE(status)) throw std::runtime_error("no ICU word break iterator");
    }
    void split(std::string_view line, bounds& out) {
        out.clear();
        text = unicode(line);
        it->setText(text);
        for (std::int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next())
            out.push_back(b);
    }

  private:
    std::unique_ptr<icu::BreakIterator> it;
    icu::UnicodeString text;
};

#ifdef KANOKPAD_LIBTHAI
class libthai {
  public:
    libthai() : brk(th_brk_new(nullptr)) {
        if (!brk) throw std::runtime_error("no libthai dictionary");
    }
    ~libthai() { th_brk_delete(brk); }
    void split(std::string_view line, bounds& out) {
        // It wants a NUL-ended string.
        text.assign(line);
        breaks.resize(text.size() + 1);
        int n = th_brk_find_breaks(brk, reinterpret_cast<const thchar_t*>(text.c_str()),
                                   breaks.data(), breaks.size());
        out.assign(1, 0);
        for (int k = 0; k < n; ++k)
            if (breaks[std::size_t(k)] > 0 && breaks[std::size_t(k)] < int(text.size()))
                out.push_back(breaks[std::size_t(k)]);
        out.push_back(int(text.size()));
    }

  private:
    ThBrk* brk;
    std::string text;
    std::vector<int> breaks;
};
#endif

struct corpus {
    TStringList dictionary;
    std::vector<std::string> lines;
    std::vector<bounds> truth;
    std::size_t bytes = 0;
};

bool keptwhole(auto& segmenter, const std::string& word) {
    bounds b;
    segmenter.split(word, b);
    return b.size() == 2;
}

// Lines of eight random words each, from the words that are Thai letters only and that both
// peers leave whole on their own; about 1 MB.
const corpus& text() {
    static const corpus* made = [] {
        auto* made = new corpus;
        corpus& c = *made;
        thaicollation::apply(c.dictionary);
        c.dictionary.SetSorted(true);
        c.dictionary.LoadFromFile(KANOKPAD_THAI_DIC);
        icuwords icu;
#ifdef KANOKPAD_LIBTHAI
        libthai thai;
#endif
        std::vector<std::string> words;
        for (int i = 0; i < c.dictionary.Count(); ++i) {
            std::string w = c.dictionary[i];
            if (w.empty() || std::any_of(w.begin(), w.end(), [](char b) {
                    return static_cast<unsigned char>(b) < 0xA1;
                }))
                continue;
            if (!keptwhole(icu, w)) continue;
#ifdef KANOKPAD_LIBTHAI
            if (!keptwhole(thai, w)) continue;
#endif
            words.push_back(w);
        }
        std::mt19937 rng(2024);
        while (c.bytes < 1'000'000) {
            std::string line;
            bounds b{0};
            for (int k = 0; k < 8; ++k) {
                line += words[rng() % words.size()];
                b.push_back(int(line.size()));
            }
            c.bytes += line.size() + 2;
            c.lines.push_back(line);
            c.truth.push_back(b);
        }
        return made;
    }();
    return *made;
}

// Words are spans between neighbouring boundaries; a word is right when the truth has the
// same span.
double f1(auto& segmenter) {
    const corpus& c = text();
    std::size_t right = 0, found = 0, wanted = 0;
    bounds got;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        segmenter.split(c.lines[i], got);
        const bounds& want = c.truth[i];
        found += got.size() - 1;
        wanted += want.size() - 1;
        for (std::size_t k = 0; k + 1 < got.size(); ++k) {
            auto at = std::lower_bound(want.begin(), want.end(), got[k]);
            if (at != want.end() && *at == got[k] && at + 1 != want.end() && at[1] == got[k + 1])
                ++right;
        }
    }
    double precision = double(right) / double(found), recall = double(right) / double(wanted);
    return 2 * precision * recall / (precision + recall);
}

// Real Thai text with no truth to score it against: the lines of KANOKPAD_THAI_PROSE_TEXT,
// which bench/thai_prose.sh gathers from the translations that Debian's packages ship, or
// else the short sample in the tests, over and over to about 1 MB.
const corpus& prose() {
    static const corpus* made = [] {
        auto* c = new corpus;
        TStringList source;
        const char* gathered = std::getenv("KANOKPAD_THAI_PROSE_TEXT");
        source.LoadFromFile(gathered ? gathered : KANOKPAD_THAI_PROSE);
        do
            for (int i = 0; i < source.Count(); ++i) {
                c->lines.push_back(source[i]);
                c->bytes += source[i].size() + 2;
            }
        while (c->bytes < 1'000'000);
        return c;
    }();
    return *made;
}

// Argument 0: the random dictionary words, scored; 1: the real text.
template <class Segmenter> void segment(benchmark::State& state, Segmenter& segmenter) {
    const bool real = state.range(0) == 1;
    const corpus& c = real ? prose() : text();
    state.SetLabel(real ? "Thai prose" : "random dictionary words");
    bounds out;
    for (auto _ : state)
        for (const std::string& line : c.lines) {
            segmenter.split(line, out);
            benchmark::DoNotOptimize(out.data());
        }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(c.bytes));
    if (!real) state.counters["F1"] = f1(segmenter);
}

void BM_Segment_Ours(benchmark::State& state) {
    ours segmenter(text().dictionary);
    segment(state, segmenter);
}
BENCHMARK(BM_Segment_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Segment_IcuBreakIterator(benchmark::State& state) {
    icuwords segmenter;
    segment(state, segmenter);
}
BENCHMARK(BM_Segment_IcuBreakIterator)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef KANOKPAD_LIBTHAI
void BM_Segment_Libthai(benchmark::State& state) {
    libthai segmenter;
    segment(state, segmenter);
}
BENCHMARK(BM_Segment_Libthai)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

// Building the trie is the pass's start-up cost.
void BM_Segmenter_Build(benchmark::State& state) {
    for (auto _ : state) {
        wordbreaker breaker(text().dictionary);
        benchmark::DoNotOptimize(&breaker);
    }
}
BENCHMARK(BM_Segmenter_Build)->Unit(benchmark::kMillisecond);

// Opening the dictionary as the Open command does, into the sorted, collated list. The
// shipped file is in order already; the shuffled copy has to be sorted.
const std::string& shuffledfile() {
    static const std::string path = [] {
        TStringList list;
        list.LoadFromFile(KANOKPAD_THAI_DIC);
        std::vector<std::string> all = linesof(list);
        std::shuffle(all.begin(), all.end(), std::mt19937(9));
        list.Clear();
        for (const auto& s : all) list.Add(s);
        std::string p = "/tmp/kanokpad-shuffled.dic";
        list.SaveToFile(p);
        return p;
    }();
    return path;
}

void opendictionary(benchmark::State& state, const std::string& path) {
    TStringList diclist;
    thaicollation::apply(diclist);
    diclist.SetSorted(true);
    for (auto _ : state) {
        // As the Open command does: the file read aside, then its lines taken in.
        TStringList file;
        file.LoadFromFile(path);
        diclist.SetText(file.Text());
    }
    state.counters["entries"] = diclist.Count();
}

void BM_OpenDictionary_Sorted(benchmark::State& state) {
    opendictionary(state, KANOKPAD_THAI_DIC);
}
BENCHMARK(BM_OpenDictionary_Sorted)->Unit(benchmark::kMillisecond);

void BM_OpenDictionary_Shuffled(benchmark::State& state) {
    opendictionary(state, shuffledfile());
}
BENCHMARK(BM_OpenDictionary_Shuffled)->Unit(benchmark::kMillisecond);

// Insert Cursorline of a new line and Delete Cursorline of it again: a sorted insert and a
// lookup with delete.
void BM_InsertThenDeleteCursorline(benchmark::State& state) {
    TStringList diclist;
    thaicollation::apply(diclist);
    diclist.SetSorted(true);
    diclist.LoadFromFile(KANOKPAD_THAI_DIC);
    const std::string line = "\xA1\xD2\xC3\xB7\xB4\xCA\xCD\xBA\xC3\xD0\xBA\xBA"; // การทดสอบระบบ
    if (diclist.IndexOf(line) >= 0) state.SkipWithError("the test line is in the dictionary");
    for (auto _ : state) {
        diclist.Add(line);
        int index = diclist.IndexOf(line);
        diclist.Delete(index);
    }
    state.counters["entries"] = diclist.Count();
}
BENCHMARK(BM_InsertThenDeleteCursorline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kanokpad::bench

BENCHMARK_MAIN();
