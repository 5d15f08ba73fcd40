// Times find and replace with a typed query in a whole document, for bench/compare_replace.sh:
//   probe_replace replace FILE QUERY WITH    Replace All over the document
//   probe_replace find FILE QUERY            Find Next from the start
//   probe_replace words FILE DIC QUERY       whole-words Find Next from the start to the end
//   probe_replace make FILE WORD COUNT LAST  writes 100 MB of generated Thai lines, COUNT of
//                                            them ending in WORD, and LAST as the last line
// Each prints what it found and the milliseconds it took after the load, and the peak memory
// of the process.
#include "bench/gen_thai.h"
#include "engine/findreplace.h"
#include "engine/thaimemo.h"
#include "platform/collate.h"
#include "tests/engine/testwindow.h"
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long peakkb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

using clock_ = std::chrono::steady_clock;
double since(clock_::time_point t) {
    return std::chrono::duration<double, std::milli>(clock_::now() - t).count();
}

} // namespace

// Lines evenly spread get " " + word at their end, until count of them have.
std::string maketext(const std::string& word, long count, const std::string& last) {
    constexpr std::size_t bytes = 100'000'000;
    const std::string tail = last + "\r\n";
    const std::size_t room = bytes - tail.size() - std::size_t(count) * (word.size() + 1);
    std::string text = kanokpad::bench::thaigen().text(room);
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    std::string out;
    out.reserve(bytes + 4096);
    std::size_t line = 0, from = 0;
    long added = 0;
    for (std::size_t brk; (brk = text.find("\r\n", from)) != std::string::npos; from = brk + 2) {
        out.append(text, from, brk - from);
        if (added < count &&
            (line * std::size_t(count)) / lines != ((line + 1) * std::size_t(count)) / lines)
            out += " " + word, ++added;
        out += "\r\n";
        ++line;
    }
    return out + tail;
}

int main(int argc, char** argv) {
    using namespace kanokpad;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 6) {
        const std::string text = maketext(argv[3], std::stol(argv[4]), argv[5]);
        std::FILE* f = std::fopen(argv[2], "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f))
            return 1;
        return 0;
    }
    if (argc < 4 || (mode == "replace" && argc != 5) || (mode == "words" && argc != 5)) {
        std::fprintf(stderr,
                     "usage: %s replace FILE QUERY WITH | find FILE QUERY | "
                     "words FILE DIC QUERY\n",
                     argv[0]);
        return 2;
    }
    testing::testwindow window(1200, 800);
    kanokpad::tm memo;
    memo.setup(window);
    memo.loadfromfile(argv[2]);
    const long loaded = peakkb();
    if (mode == "replace") {
        const auto t = clock_::now();
        const std::int64_t n = memo.replaceall({argv[3], true}, argv[4], false);
        std::printf("replaced %lld in %.1f ms; peak %ld KB (%ld KB after loading)\n",
                    static_cast<long long>(n), since(t), peakkb(), loaded);
        return 0;
    }
    TStringList dictionary;
    std::string query = argv[3];
    if (mode == "words") {
        thaicollation::apply(dictionary);
        dictionary.SetSorted(true);
        dictionary.LoadFromFile(argv[3]);
        query = argv[4];
    }
    const wordbreaker words(dictionary);
    const findquery q{query, true, mode == "words", &words};
    const auto t = clock_::now();
    int found = 0;
    while (memo.findnext(q, false) != kanokpad::tm::findstatus::none) {
        ++found;
        if (mode == "find") break;
    }
    const double ms = since(t);
    std::printf("found %d, the last on line %d, in %.1f ms: %.1f MB/s\n", found, memo.curline + 1,
                ms, double(memo.lines.TextLength()) / 1e6 / (ms / 1000));
    return 0;
}
