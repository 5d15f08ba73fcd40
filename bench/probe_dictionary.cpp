// A large dictionary: `make FILE ENTRIES` writes that many distinct random Thai words, one a
// line, in no order; `open FILE` opens it as Dictionary > Open does, into the sorted list
// under the Thai collation, then builds what the word-list pass starts with, and prints the
// seconds each took ("open S pass S entries N"). Peak memory is measured around it.
#include "bench/gen_thai.h"
#include "engine/wordbreak.h"
#include "platform/collate.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

using clock_type = std::chrono::steady_clock;

double since(clock_type::time_point t) {
    return std::chrono::duration<double>(clock_type::now() - t).count();
}

int make(const char* path, std::size_t entries) {
    kanokpad::bench::thaigen gen(7);
    std::unordered_set<std::string> seen;
    std::string text;
    while (seen.size() < entries) {
        std::string w;
        gen.word(w);
        if (seen.insert(w).second) text += w + "\r\n";
    }
    kanokpad::bench::ensurefile(path, text.size(), [&] { return text; });
    return 0;
}

int open(const char* path) {
    using namespace kanokpad;
    TStringList diclist;
    thaicollation::apply(diclist);
    diclist.SetSorted(true);
    auto t0 = clock_type::now();
    {
        TStringList file;
        file.LoadFromFile(path);
        diclist.TakeLines(file);
    }
    const double opened = since(t0);
    t0 = clock_type::now();
    wordbreaker breaker(diclist);
    const double pass = since(t0);
    std::printf("open %.3f pass %.3f entries %d\n", opened, pass, diclist.Count());
    return breaker.holds("") ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "make") == 0)
        return make(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "open") == 0) return open(argv[2]);
    std::fprintf(stderr, "usage: %s make FILE ENTRIES | open FILE\n", argv[0]);
    return 2;
}
